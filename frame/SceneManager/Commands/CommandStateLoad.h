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

namespace Game::Managers::SceneManager {

class SceneManager;

// Frees unused assets, then loads the scene. A scene nobody can supply is asked for again every
// frame, but only for LoadWaitSeconds of real time: then the step gives up with an error so the
// switch can lift the fade instead of keeping the game covered for ever.
class CommandStateLoad final : public ISceneLoaderCommandState {
 public:
  static constexpr double LoadWaitSeconds = 10.0;

  CommandStateLoad(std::string sceneName, SceneLoadCallback callback, SceneManager& sceneManager,
                   DI::SignalBus& signalBus, Engine::Engine& engine);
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
  Engine::AsyncOp _cleanupOperation;
  Engine::AsyncOp _asyncOperation;
  double _firstRefusalTime = -1;
  bool _failed = false;
};

}  // namespace Game::Managers::SceneManager
