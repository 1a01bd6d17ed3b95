#pragma once
#include <cstdint>
#include <string>

#include "flow/GameManager/States/GameStateEntity.h"
#include "kernel/GameManager/GameState.h"

namespace Engine {
class ILog;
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
namespace Game::Managers::BoosterManager {
class IBoosterSelection;
}
namespace Game::Managers::GameManager {
class LevelRefusals;
}
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}

namespace Game::Managers::GameManager::States {

// Shows the loading window with a random hint and loads the current level's scene; once it is
// in, pauses the game and moves on to the briefing, or first to the booster applying when the
// player chose boosters. When no one could supply the scene, or the level cannot be played (its
// settings record was refused, or its scene refused a part of itself: the waypoint graph, the
// worker house), it logs an error naming the level and what was refused, closes the loading window
// and goes back where the player came from: the menu, or the map from anywhere else. The level is
// never entered, so nothing of it is recorded and it costs no life.
class LevelLoadingState final : public GameStateEntity {
 public:
  struct Settings {
    int32_t CountHint = 1;  // how many loading hints there are
    static const Engine::FieldTable<Settings>& Fields();
  };

  LevelLoadingState(SaveManager::ISaveManager& saveManager, SceneManager::SceneManager& sceneManager,
                    GameManager& gameManager, GamePauseManager& gamePauseManager,
                    UI::Windows::WindowManager& windowManager, const Settings& settings, Engine::IRandom& random,
                    Engine::ILog& log, const BoosterManager::IBoosterSelection* boosterSelection = nullptr,
                    LevelRefusals* refusals = nullptr,
                    LevelSettingsManager::LevelSettingsManager* levelSettings = nullptr)
      : _saveManager(saveManager),
        _sceneManager(sceneManager),
        _gameManager(gameManager),
        _gamePauseManager(gamePauseManager),
        _windowManager(windowManager),
        _settings(settings),
        _random(random),
        _log(log),
        _boosterSelection(boosterSelection),
        _refusals(refusals),
        _levelSettings(levelSettings) {}
  void Start() override;
  void Tick() override;

 private:
  // Back where the player came from, the level not entered; `error` is logged first.
  void GoBack(const std::string& error);

 private:
  SaveManager::ISaveManager& _saveManager;
  SceneManager::SceneManager& _sceneManager;
  GameManager& _gameManager;
  GamePauseManager& _gamePauseManager;
  UI::Windows::WindowManager& _windowManager;
  Settings _settings;
  Engine::IRandom& _random;
  Engine::ILog& _log;
  // None: nothing can be selected, and every level goes straight to the briefing.
  const BoosterManager::IBoosterSelection* _boosterSelection;
  // None (a test's bare flow): no scene system can refuse, or no record is checked.
  LevelRefusals* _refusals;
  LevelSettingsManager::LevelSettingsManager* _levelSettings;
  std::string _sceneName;  // the level scene asked for; empty when none was
  int32_t _level = 0;
  GameState _cameFrom = GameState::Menu;
};

}  // namespace Game::Managers::GameManager::States
