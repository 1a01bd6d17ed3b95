/*
 * Carries out the load step in two stages: an asset clean-up begun on start, then a scene request
 * repeated on each tick until the scene manager hands back an operation. Start must run before the
 * first Tick, which asks the clean-up operation whether it is done. The step ends when the load
 * operation is done, or when refusals outlast the time limit with no pack queued for the scene.
 */
#include "frame/SceneManager/Commands/CommandStateLoad.h"

#include "frame/SceneManager/SceneManager.h"
#include "frame/SceneManager/Signals/LoadingLevelStartedSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneSystem.h"
#include "platform/di/SignalBus.h"
#include "services/PackManager/IPackSceneQueue.h"

namespace Game::Managers::SceneManager {

CommandStateLoad::CommandStateLoad(std::string sceneName, SceneLoadCallback callback, SceneManager& sceneManager,
                                   DI::SignalBus& signalBus, Engine::Engine& engine,
                                   const PackManager::IPackSceneQueue* packQueue)
    : _sceneName(std::move(sceneName)),
      _callback(std::move(callback)),
      _sceneManager(sceneManager),
      _signalBus(signalBus),
      _engine(engine),
      _packQueue(packQueue) {}

void CommandStateLoad::Start() {
  _asyncOperation = nullptr;
  _cleanupOperation = _engine.Scenes().UnloadUnusedAssets();
  _signalBus.Fire(Signals::LoadingLevelStartedSignal{_asyncOperation});
}

void CommandStateLoad::Tick() {
  if (_failed || _asyncOperation || !_cleanupOperation->IsDone()) return;
  // The callback is passed as a copy, because a refused request is repeated on the next tick and
  // must still carry it.
  _asyncOperation = _sceneManager.SetCurrentScene(_sceneName, _callback);
  if (_asyncOperation) return;
  // A download may take minutes (or wait for the network): the bounded wait starts only once no
  // pack that could supply the scene is on its way.
  if (_packQueue && _packQueue->IsSceneQueued(_sceneName)) {
    // Restarts the clock: with a refusal at 3 s, a pack queued until 60 s and a refusal again at
    // 61 s, the step gives up at 71 s, not at 13 s.
    _firstRefusalTime = -1;
    return;
  }
  double now = _engine.Time().RealtimeSinceStartup();
  if (_firstRefusalTime < 0) _firstRefusalTime = now;
  if (now - _firstRefusalTime < LoadWaitSeconds) return;
  _failed = true;
  _engine.Log().ErrorF(
      "Scene '{0}' could not be supplied by any level pack within {1} s, and no pack that holds it is loading; "
      "the switch is abandoned.",
      _sceneName, LoadWaitSeconds);
}

bool CommandStateLoad::IsComplete() const { return _failed || (_asyncOperation && _asyncOperation->IsDone()); }

}  // namespace Game::Managers::SceneManager
