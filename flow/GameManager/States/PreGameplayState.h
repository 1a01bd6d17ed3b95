#pragma once
#include "flow/GameManager/States/GameStateEntity.h"

namespace Game::Managers::SceneManager {
class SceneManager;
}
namespace Game::Managers::InputManager {
class IInputManager;
}
namespace Game::Managers::GamepadInputManager {
class IGamepadActivity;
}
namespace Game::Managers::GameManager {
class GameManager;
}
namespace Game::UI::Windows {
class WindowManager;
}

namespace Game::Managers::GameManager::States {

// The briefing before play: a tap (or gamepad input) with no briefing or loading window showing
// starts the level.
class PreGameplayState final : public GameStateEntity {
 public:
  struct Settings {};

  // `gamepad` may be null: without a gamepad layer there is never gamepad input.
  PreGameplayState(GameManager& gameManager, UI::Windows::WindowManager& windowManager,
                   InputManager::IInputManager& inputManager, SceneManager::SceneManager& sceneManager,
                   const GamepadInputManager::IGamepadActivity* gamepad)
      : _gameManager(gameManager),
        _windowManager(windowManager),
        _inputManager(inputManager),
        _sceneManager(sceneManager),
        _gamepad(gamepad) {}
  void Start() override;
  void Tick() override;
  void Dispose() override;

 private:
  GameManager& _gameManager;
  UI::Windows::WindowManager& _windowManager;
  InputManager::IInputManager& _inputManager;
  SceneManager::SceneManager& _sceneManager;
  const GamepadInputManager::IGamepadActivity* _gamepad;
};

}  // namespace Game::Managers::GameManager::States
