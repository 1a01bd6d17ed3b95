#pragma once
#include "flow/GameManager/States/GameStateEntity.h"

namespace Game::Managers::SceneManager {
class SceneManager;
}
namespace Game::Managers::GameManager {
class GameManager;
}

namespace Game::Managers::GameManager::States {

// Passes straight on to the splash screen in a normal run; stays put in a test run.
class InitLoadingState final : public GameStateEntity {
 public:
  InitLoadingState(SceneManager::SceneManager& sceneManager, GameManager& gameManager)
      : _sceneManager(sceneManager), _gameManager(gameManager) {}
  void Start() override;

 private:
  SceneManager::SceneManager& _sceneManager;
  GameManager& _gameManager;
};

}  // namespace Game::Managers::GameManager::States
