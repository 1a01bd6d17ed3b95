/*
 * Drives the game-state machine. A change disposes the running entity, has the factory make the
 * next one, starts it, saves and then announces the change on the signal bus. The engine's
 * callbacks feed it: OnStart enters Empty, Update ticks the running entity, and a pause is fired
 * as a signal and followed by a save. Construct has to come before OnStart, since ChangeState
 * throws without a factory.
 */
#include "flow/GameManager/GameManager.h"


#include <stdexcept>

#include "flow/GameManager/GameStateFactory.h"
#include "flow/GameManager/States/GameStateEntity.h"
#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/core/Engine.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "kernel/GameManager/Signals/MenuLaunchedSignal.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::GameManager {


void GameManager::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<GameStateFactory>(), resolver.Resolve<DI::SignalBus>(),
            resolver.Resolve<SaveManager::ISaveManager>(), resolver.Resolve<GameSettings>(),
            resolver.Resolve<Configuration::GameVersion>());
}

void GameManager::Construct(GameStateFactory& gameStateFactory, DI::SignalBus& signalBus,
                            SaveManager::ISaveManager& saveManager, const GameSettings& gameSettings,
                            const Configuration::GameVersion& version) {
  _engine.SetTargetFrameRate(60);
  // Runs before the pointers are stored, so if it throws, the factory stays null and ChangeState
  // keeps refusing to work.
  _gameSettings = gameSettings.ForBuildType(version.BuildType);
  _signalBus = &signalBus;
  _gameStateFactory = &gameStateFactory;
  _saveManager = &saveManager;
  _menuLaunched = signalBus.Subscribe<Signals::MenuLaunchedSignal>([this] { FirstMenuLaunch = true; });
}

void GameManager::RestartCurrentState() {
  // `entity` keeps the object alive while a change inside Start replaces it.
  std::shared_ptr<States::GameStateEntity> entity = _gameStateEntity;
  if (entity) entity->Start();
}

void GameManager::ChangeState(GameState gameState) {
  if (!_gameStateFactory) throw std::logic_error("GameManager was not constructed; it cannot change state");
  GameState oldState = _currentGameState;
  // The checks apply only while an entity exists. That lets the first ChangeState(Empty) through,
  // although _currentGameState already starts as Empty.
  if (_gameStateEntity) {
    if (gameState == _currentGameState) {
      _engine.Log().WarningF("Try to set state: {0}, but it's already setted.", ToString(gameState));
      return;
    }
    if (!_gameStateEntity->CanLeave()) {
      _engine.Log().WarningF("The state {0} cannot be left yet; the change to {1} is ignored",
                             ToString(_currentGameState), ToString(gameState));
      return;
    }
    // Moved out first, so _gameStateEntity is null while Dispose runs.
    auto leaving = std::move(_gameStateEntity);
    leaving->Dispose();
    oldState = _currentGameState;
  }
  _previousGameState = oldState;
  _currentGameState = gameState;
  std::shared_ptr<States::GameStateEntity> entity = _gameStateFactory->CreateState(gameState);
  _gameStateEntity = entity;
  // `entity` keeps the object alive while a nested change inside Start replaces it.
  entity->Start();
  _saveManager->Save();
  // When Start itself changes state, the inner call saves and fires first. Going from Empty to A,
  // whose Start changes to B, fires (B, A) and then (B, Empty).
  _signalBus->Fire(Signals::GameStateChangedSignal{_currentGameState, oldState});
}

void GameManager::OnStart() { ChangeState(GameState::Empty); }

void GameManager::Update() {
  // The local copy keeps the entity alive if its own Tick changes the state.
  if (auto entity = _gameStateEntity) entity->Tick();
}

void GameManager::OnApplicationPause(bool paused) {
  // A pause can arrive before Construct. The save manager is set there too, so this one check
  // covers both pointers.
  if (!_signalBus) return;
  _signalBus->Fire(Signals::ApplicationPauseSignal{paused});
  if (paused) _saveManager->Save();
}

}  // namespace Game::Managers::GameManager
