#pragma once
#include <deque>

#include "platform/core/Routine.h"
#include "services/PackManager/IPackLoader.h"

namespace Game::Managers::AsyncManager {
class AsyncManager;
}

namespace Game::Managers::PackManager {

// The queue both loaders share: packs load one at a time in queue order, on one routine that runs
// while the queue holds packs. Removing the pack being loaded stops the routine and starts it again
// for the next one.
class PackLoaderQueue : public IPackLoader {
 public:
  void Load(LevelPack& pack) final;
  void Remove(LevelPack& pack) final;
  bool IsLoading() const final { return _isLoading; }
  void Dispose() override;

 protected:
  explicit PackLoaderQueue(AsyncManager::AsyncManager& asyncManager) : _asyncManager(asyncManager) {}
  // Loads the queue's packs from the front; clears _isLoading and _loadingCoroutine when it ends.
  virtual Engine::Routine Run() = 0;
  // Forgets what loading the pack at the front had under way when that pack is removed.
  virtual void ResetCurrent() {}

  AsyncManager::AsyncManager& _asyncManager;
  std::deque<LevelPack*> _currentLoadingLevelPacks;
  Engine::RoutineHandle _loadingCoroutine;
  bool _isLoading = false;

 private:
  void StartRoutine();
};

}  // namespace Game::Managers::PackManager
