/*
 * Adds only the choice of scene to ProfileSceneState, which is given both managers and the label
 * "ComicsState"; the private override is reached through the base class.
 */
#pragma once
#include "flow/GameManager/States/ProfileSceneState.h"

namespace Game::Managers::GameManager::States {

// Shows the active profile's current comics.
class ComicsState final : public ProfileSceneState {
 public:
  ComicsState(SceneManager::SceneManager& sceneManager, SaveManager::ISaveManager& saveManager)
      : ProfileSceneState(sceneManager, saveManager, "ComicsState") {}

 private:
  std::string SceneName(const SaveManager::ISaveStorage& storage) const override;
};

}  // namespace Game::Managers::GameManager::States
