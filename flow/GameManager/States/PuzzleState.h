#pragma once
#include "flow/GameManager/States/GameStateEntity.h"

namespace Game::Managers::SceneManager {
class SceneManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
class ISaveStorage;
}  // namespace Game::Managers::SaveManager

namespace Game::Managers::GameManager::States {

// Shows the jigsaw of the active profile's current chapter.
class PuzzleState final : public GameStateEntity {
 public:
  PuzzleState(SceneManager::SceneManager& sceneManager, SaveManager::ISaveManager& saveManager)
      : _sceneManager(sceneManager), _saveManager(saveManager) {}
  void Start() override;

 private:
  // The active profile's storage; throws when there is no profile.
  SaveManager::ISaveStorage& CurrentStorage() const;
  SceneManager::SceneManager& _sceneManager;
  SaveManager::ISaveManager& _saveManager;
};

}  // namespace Game::Managers::GameManager::States
