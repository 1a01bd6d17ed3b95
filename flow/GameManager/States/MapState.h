#pragma once
#include "flow/GameManager/States/ProfileSceneState.h"

namespace Game::Managers::GameManager::States {

// Shows the map of the active profile's current chapter.
class MapState final : public ProfileSceneState {
 public:
  MapState(SceneManager::SceneManager& sceneManager, SaveManager::ISaveManager& saveManager)
      : ProfileSceneState(sceneManager, saveManager, "MapState") {}

 private:
  std::string SceneName(const SaveManager::ISaveStorage& storage) const override;
};

}  // namespace Game::Managers::GameManager::States
