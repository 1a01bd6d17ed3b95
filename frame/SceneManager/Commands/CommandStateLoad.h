#pragma once
#include <string>

#include "frame/SceneManager/Commands/ISceneLoaderCommandState.h"
#include "frame/SceneManager/SceneLoadCallback.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
}
namespace Game::Managers::PackManager {
class IPackSceneQueue;
}

namespace Game::Managers::SceneManager {

class SceneManager;

// Frees unused assets, then loads the scene. A scene nobody can supply is asked for again every
// frame. While a pack that holds it is loading or queued the step waits for it, however long that
// takes; once none is, it waits LoadWaitSeconds more of real time and then gives up with an error
// (HasFailed), so the switch lifts the fade instead of keeping the game covered for ever.
class CommandStateLoad final : public ISceneLoaderCommandState {
 public:
  static constexpr double LoadWaitSeconds = 10.0;

  // `packQueue` may be null: no pack is ever on its way.
  CommandStateLoad(std::string sceneName, SceneLoadCallback callback, SceneManager& sceneManager,
                   DI::SignalBus& signalBus, Engine::Engine& engine, const PackManager::IPackSceneQueue* packQueue);
  void Start() override;
  // The load operation exists and is done, or the step gave up.
  bool IsComplete() const override;
  void Tick() override;
  bool HasFailed() const { return _failed; }

 private:
  std::string _sceneName;
  SceneLoadCallback _callback;
  SceneManager& _sceneManager;
  DI::SignalBus& _signalBus;
  Engine::Engine& _engine;
  const PackManager::IPackSceneQueue* _packQueue;
  Engine::AsyncOp _cleanupOperation;
  Engine::AsyncOp _asyncOperation;
  double _firstRefusalTime = -1;  // since when no pack that holds the scene is on its way
  bool _failed = false;
};

}  // namespace Game::Managers::SceneManager
