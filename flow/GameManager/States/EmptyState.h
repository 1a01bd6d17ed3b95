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
namespace Game::Managers::NetworkTimeManager {
class NetworkTimeManager;
}

namespace Game::Managers::GameManager::States {

// The first state: gives the profile its starting level and comics, then waits for the scene
// queue to be idle with the kernel scene asked for, and for the network clock's first answer
// (when one is bound), so that nothing after the boot reads a time not yet known.
class EmptyState final : public GameStateEntity {
 public:
  EmptyState(GameManager& gameManager, SceneManager::SceneManager& sceneManager, SaveManager::ISaveManager& saveManager,
             const NetworkTimeManager::NetworkTimeManager* networkTime = nullptr)
      : _gameManager(gameManager), _sceneManager(sceneManager), _saveManager(saveManager), _networkTime(networkTime) {}
  void Start() override;
  void Tick() override;

 private:
  GameManager& _gameManager;
  SceneManager::SceneManager& _sceneManager;
  SaveManager::ISaveManager& _saveManager;
  const NetworkTimeManager::NetworkTimeManager* _networkTime;
};

}  // namespace Game::Managers::GameManager::States
