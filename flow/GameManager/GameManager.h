#pragma once
#include <cstdint>
#include <memory>

#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Managers::GameManager {

class GameStateFactory;
namespace States {
class GameStateEntity;
}

// Runs the game-state machine: one current state and one running state entity at any time. Lives
// on its own object "GameManager", made by the container.
class GameManager final : public Engine::Component,
                          public Context::IInjectable,
                          public IGameManager,
                          public IGameSettingsProvider {
 public:
  // The level-progression numbers; adjusted by build type in Construct.
  using GameSettings = ::Game::Managers::GameManager::GameSettings;

  explicit GameManager(Engine::Engine& engine) : _engine(engine) {}

  void Construct(DI::Resolver& resolver) override;
  // Throws std::out_of_range for a build type outside GameBuildType; the manager is then unusable.
  void Construct(GameStateFactory& gameStateFactory, DI::SignalBus& signalBus, SaveManager::ISaveManager& saveManager,
                 const GameSettings& gameSettings, const Configuration::GameVersion& version);

  // Disposes the running entity, makes and starts the new one, saves, then fires
  // GameStateChangedSignal. A change to the current state only warns. Re-entrant from a Start.
  void ChangeState(GameState gameState) override;
  void RestartCurrentState() override;
  bool IsFirstMenuLaunch() const override { return FirstMenuLaunch; }
  GameState GetCurrentState() const override { return _currentGameState; }
  // The state that was current before the last change (Empty until there was one); already set
  // while the new state's entity is made and started.
  GameState GetPreviousState() const { return _previousGameState; }
  // The running entity (valid for the call); null before the first change.
  States::GameStateEntity* GetCurrentStateEntity() const { return _gameStateEntity.get(); }
  const GameSettings& GetGameSettings() const override { return _gameSettings; }

  // Set by the menu once its opening animation reached its loop, or by the menu button
  // (MenuLaunchedSignal).
  bool FirstMenuLaunch = false;

  void OnStart() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  Engine::Engine& _engine;
  GameState _currentGameState = GameState::Empty;
  GameState _previousGameState = GameState::Empty;
  // Shared so a nested change can drop the entity whose Start is still on the stack.
  std::shared_ptr<States::GameStateEntity> _gameStateEntity;
  GameStateFactory* _gameStateFactory = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  DI::Subscription _menuLaunched;
  SaveManager::ISaveManager* _saveManager = nullptr;
  GameSettings _gameSettings;
};

}  // namespace Game::Managers::GameManager
