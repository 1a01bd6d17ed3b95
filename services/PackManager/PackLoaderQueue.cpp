/*
 * Works through a queue of packs whose front entry is the one being loaded: the first pack added
 * starts the routine, later ones wait their turn, and removing the front one restarts the routine
 * for its successor.
 */
#include "services/PackManager/PackLoaderQueue.h"

#include <algorithm>

#include "kernel/Async/AsyncManager.h"

namespace Game::Managers::PackManager {

void PackLoaderQueue::StartRoutine() { _loadingCoroutine = _asyncManager.StartRoutine(Run()); }

void PackLoaderQueue::Load(LevelPack& pack) {
  _currentLoadingLevelPacks.push_back(&pack);
  if (_currentLoadingLevelPacks.size() == 1) StartRoutine();
}

void PackLoaderQueue::Remove(LevelPack& pack) {
  auto found = std::find(_currentLoadingLevelPacks.begin(), _currentLoadingLevelPacks.end(), &pack);
  if (found == _currentLoadingLevelPacks.end()) return;
  if (found != _currentLoadingLevelPacks.begin()) {
    _currentLoadingLevelPacks.erase(found);
    return;
  }
  _asyncManager.StopRoutine(_loadingCoroutine);
  _loadingCoroutine = {};
  ResetCurrent();
  _currentLoadingLevelPacks.pop_front();
  // The stopped routine never reaches its end, where it would clear this flag itself.
  _isLoading = false;
  if (!_currentLoadingLevelPacks.empty()) StartRoutine();
}

void PackLoaderQueue::Dispose() {
  _asyncManager.StopRoutine(_loadingCoroutine);
  _loadingCoroutine = {};
}

}  // namespace Game::Managers::PackManager
