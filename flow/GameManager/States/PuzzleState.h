#pragma once
#include "flow/GameManager/States/ProfileSceneState.h"

namespace Game::Managers::GameManager::States {

// Shows the jigsaw of the active profile's current chapter.
class PuzzleState final : public ProfileSceneState {
 public:
  PuzzleState(SceneManager::SceneManager& sceneManager, SaveManager::ISaveManager& saveManager)
      : ProfileSceneState(sceneManager, saveManager, "PuzzleState") {}

 private:
  std::string SceneName(const SaveManager::ISaveStorage& storage) const override;
};

}  // namespace Game::Managers::GameManager::States
