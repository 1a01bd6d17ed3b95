#pragma once
#include <memory>

#include "flow/GameManager/States/GameStateEntity.h"

namespace Game::Managers::SceneManager {
class SceneManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::GameManager {
class GameManager;
}
namespace Game::UI::Windows {
class WindowManager;
}

namespace Game::Managers::GameManager::States {

// Shows the main menu; on the very first launch, once the menu has opened, asks for a profile.
class MenuState final : public GameStateEntity {
 public:
  // The common-storage key that records that the first launch asked for a profile.
  static constexpr const char* FirstStartAppKey = "first_start_app";

  MenuState(SceneManager::SceneManager& sceneManager, SaveManager::ISaveManager& saveManager, GameManager& gameManager,
            UI::Windows::WindowManager& windowManager)
      : _sceneManager(sceneManager),
        _saveManager(saveManager),
        _gameManager(gameManager),
        _windowManager(windowManager) {}
  void Start() override;
  void Tick() override;

 private:
  SceneManager::SceneManager& _sceneManager;
  SaveManager::ISaveManager& _saveManager;
  GameManager& _gameManager;
  UI::Windows::WindowManager& _windowManager;
  // Shared with the load callback, so the two checks of one entry show the window once between them.
  std::shared_ptr<bool> _firstLaunch = std::make_shared<bool>(false);
};

}  // namespace Game::Managers::GameManager::States
