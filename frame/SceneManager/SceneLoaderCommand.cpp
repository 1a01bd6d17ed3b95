/*
 * Runs a switch as a state machine that owns one step object at a time. Each tick drives the
 * current step and, once that is complete, builds the next from its factory and starts it. The
 * Finished state has no step, so later ticks do nothing. The outcome of the load step is copied
 * into the command before the step is destroyed.
 */
#include "frame/SceneManager/SceneLoaderCommand.h"

#include <stdexcept>

#include "frame/SceneManager/Commands/CommandStateFade.h"
#include "frame/SceneManager/Commands/CommandStateInitialized.h"
#include "frame/SceneManager/Commands/CommandStateLoad.h"
#include "frame/SceneManager/Commands/CommandStateUnload.h"

namespace Game::Managers::SceneManager {

SceneLoaderCommand::SceneLoaderCommand(std::string sceneName, SceneLoadCallback callback,
                                       DI::IFactory<CommandStateInitialized>& initializedFactory,
                                       DI::IFactory<CommandStateFade, float>& fadeFactory,
                                       DI::IFactory<CommandStateUnload>& unloadFactory,
                                       DI::IFactory<CommandStateLoad, std::string, SceneLoadCallback>& loadFactory)
    : _sceneName(std::move(sceneName)),
      _callback(std::move(callback)),
      _initializedFactory(initializedFactory),
      _fadeFactory(fadeFactory),
      _unloadFactory(unloadFactory),
      _loadFactory(loadFactory) {
  _stateEntity = CreateStep(EState::Initialized);
}

// Defined here, where the step interface is a complete type: the header only forward-declares it,
// and unique_ptr needs the full type to delete a step.
SceneLoaderCommand::~SceneLoaderCommand() = default;

std::unique_ptr<ISceneLoaderCommandState> SceneLoaderCommand::CreateStep(EState state) {
  switch (state) {
    case EState::Initialized:
      return _initializedFactory.Create();
    case EState::FadeIn:
      return _fadeFactory.Create(CommandStateFade::Covered);
    case EState::Unload:
      return _unloadFactory.Create();
    case EState::Load: {
      auto load = _loadFactory.Create(_sceneName, _callback);
      // A non-owning view of the step the caller is about to own, kept because HasFailed is not
      // part of the step interface.
      _loadStep = load.get();
      return load;
    }
    case EState::FadeOut:
      return _fadeFactory.Create(CommandStateFade::Uncovered);
    case EState::Finished:
      return nullptr;
  }
  throw std::logic_error("Code should not be reached");
}

void SceneLoaderCommand::Start() {
  if (_stateEntity) _stateEntity->Start();
}

void SceneLoaderCommand::Tick() {
  if (!_stateEntity) return;
  _stateEntity->Tick();
  if (!_stateEntity->IsComplete()) return;
  // Must be read before _stateEntity is replaced below, which destroys the load step and would
  // leave this pointer dangling.
  if (_loadStep) {
    _failed = _loadStep->HasFailed();
    _loadStep = nullptr;
  }
  // Relies on the enum values being consecutive: Load (3) becomes FadeOut (4), after a failed load
  // too.
  _state = static_cast<EState>(static_cast<int32_t>(_state) + 1);
  _stateEntity = CreateStep(_state);
  if (_stateEntity) _stateEntity->Start();
}

}  // namespace Game::Managers::SceneManager
