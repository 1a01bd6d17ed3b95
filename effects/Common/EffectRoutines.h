#pragma once
#include <functional>
#include <map>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Routine.h"

namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}

namespace Game::FX {

// The routines an effect service started on the routine host and that still run, so that its
// disposal stops every one of them. A routine made by `make` gets its key and calls Finished(key)
// as its last step.
class EffectRoutines {
 public:
  explicit EffectRoutines(Managers::AsyncManager::AsyncManager& asyncManager) : _asyncManager(asyncManager) {}

  // Nothing once stopped.
  void Start(const std::function<Engine::Routine(int key)>& make);
  void Finished(int key) { _running.erase(key); }
  void StopAll();
  bool IsStopped() const { return _stopped; }

 private:
  Managers::AsyncManager::AsyncManager& _asyncManager;
  std::map<int, Engine::RoutineHandle> _running;
  int _nextKey = 0;
  bool _stopped = false;
};

// Whether the current level shows the resource type in its stock strip; false before its settings.
bool IsResourceVisible(const Managers::LevelSettingsManager::LevelSettingsManager* levels,
                       Entities::Enums::EResourceType type);

}  // namespace Game::FX
