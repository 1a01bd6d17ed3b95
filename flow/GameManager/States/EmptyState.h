#pragma once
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

namespace Game::Managers::GameManager::States {

// The first state: gives the profile its starting level and comics, then waits for the scene
// queue to be idle with the kernel scene asked for.
class EmptyState final : public GameStateEntity {
 public:
  EmptyState(GameManager& gameManager, SceneManager::SceneManager& sceneManager, SaveManager::ISaveManager& saveManager)
      : _gameManager(gameManager), _sceneManager(sceneManager), _saveManager(saveManager) {}
  void Start() override;
  void Tick() override;

 private:
  GameManager& _gameManager;
  SceneManager::SceneManager& _sceneManager;
  SaveManager::ISaveManager& _saveManager;
};

}  // namespace Game::Managers::GameManager::States
