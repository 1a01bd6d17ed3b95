#pragma once
#include <cstdint>

#include "flow/GameManager/States/GameStateEntity.h"

namespace Engine {
class IRandom;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Game::Managers::SceneManager {
class SceneManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::GameManager {
class GameManager;
class GamePauseManager;
}  // namespace Game::Managers::GameManager
namespace Game::UI::Windows {
class WindowManager;
}

namespace Game::Managers::GameManager::States {

// Shows the loading window with a random hint and loads the current level's scene; once it is
// in, pauses the game and moves on to the briefing.
class LevelLoadingState final : public GameStateEntity {
 public:
  struct Settings {
    int32_t CountHint = 1;  // how many loading hints there are
    static const Engine::FieldTable<Settings>& Fields();
  };

  LevelLoadingState(SaveManager::ISaveManager& saveManager, SceneManager::SceneManager& sceneManager,
                    GameManager& gameManager, GamePauseManager& gamePauseManager,
                    UI::Windows::WindowManager& windowManager, const Settings& settings, Engine::IRandom& random)
      : _saveManager(saveManager),
        _sceneManager(sceneManager),
        _gameManager(gameManager),
        _gamePauseManager(gamePauseManager),
        _windowManager(windowManager),
        _settings(settings),
        _random(random) {}
  void Start() override;
  void Tick() override;

 private:
  SaveManager::ISaveManager& _saveManager;
  SceneManager::SceneManager& _sceneManager;
  GameManager& _gameManager;
  GamePauseManager& _gamePauseManager;
  UI::Windows::WindowManager& _windowManager;
  Settings _settings;
  Engine::IRandom& _random;
};

}  // namespace Game::Managers::GameManager::States
