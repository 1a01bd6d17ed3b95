#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "frame/SceneManager/SceneLoadCallback.h"
#include "platform/di/IFactory.h"

namespace Game::Managers::SceneManager {

class ISceneLoaderCommandState;
class CommandStateInitialized;
class CommandStateFade;
class CommandStateUnload;
class CommandStateLoad;

// One queued scene switch: cover the screen, announce the unload, load, uncover. Each step runs
// until it is complete, and the next one starts in the same frame; no step is ever skipped.
class SceneLoaderCommand {
 public:
  enum class EState : int32_t { Initialized = 0, FadeIn = 1, Unload = 2, Load = 3, FadeOut = 4, Finished = 5 };

  SceneLoaderCommand(std::string sceneName, SceneLoadCallback callback,
                     DI::IFactory<CommandStateInitialized>& initializedFactory,
                     DI::IFactory<CommandStateFade, float>& fadeFactory, DI::IFactory<CommandStateUnload>& unloadFactory,
                     DI::IFactory<CommandStateLoad, std::string, SceneLoadCallback>& loadFactory);
  ~SceneLoaderCommand();

  void Start();
  void Tick();
  bool IsComplete() const { return _state == EState::Finished; }
  // The load step gave up: no one could supply the scene (the screen is uncovered all the same).
  bool HasFailed() const { return _failed; }
  EState State() const { return _state; }
  const std::string& SceneName() const { return _sceneName; }

 private:
  std::unique_ptr<ISceneLoaderCommandState> CreateStep(EState state);

  std::string _sceneName;
  SceneLoadCallback _callback;
  EState _state = EState::Initialized;
  std::unique_ptr<ISceneLoaderCommandState> _stateEntity;
  CommandStateLoad* _loadStep = nullptr;  // the current step while it is the load
  bool _failed = false;
  DI::IFactory<CommandStateInitialized>& _initializedFactory;
  DI::IFactory<CommandStateFade, float>& _fadeFactory;
  DI::IFactory<CommandStateUnload>& _unloadFactory;
  DI::IFactory<CommandStateLoad, std::string, SceneLoadCallback>& _loadFactory;
};

}  // namespace Game::Managers::SceneManager
