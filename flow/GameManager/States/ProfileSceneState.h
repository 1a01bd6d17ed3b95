#pragma once
#include <string>

#include "flow/GameManager/States/GameStateEntity.h"

namespace Game::Managers::SceneManager {
class SceneManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
class ISaveStorage;
}  // namespace Game::Managers::SaveManager

namespace Game::Managers::GameManager::States {

// A state that switches to a scene named after the active profile's progress (its comics, its
// chapter's map or jigsaw). Without an active profile it throws, naming the state.
class ProfileSceneState : public GameStateEntity {
 public:
  void Start() final;

 protected:
  ProfileSceneState(SceneManager::SceneManager& sceneManager, SaveManager::ISaveManager& saveManager,
                    const char* stateName)
      : _sceneManager(sceneManager), _saveManager(saveManager), _stateName(stateName) {}
  virtual std::string SceneName(const SaveManager::ISaveStorage& storage) const = 0;

 private:
  // The active profile's storage; throws when there is no profile.
  SaveManager::ISaveStorage& CurrentStorage() const;

  SceneManager::SceneManager& _sceneManager;
  SaveManager::ISaveManager& _saveManager;
  const char* _stateName;
};

}  // namespace Game::Managers::GameManager::States
