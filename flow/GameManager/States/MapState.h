#pragma once
#include "flow/GameManager/States/ProfileSceneState.h"

namespace Engine {
class ILog;
class ISceneSource;
}  // namespace Engine

namespace Game::Managers::GameManager::States {

// Shows the map of the active profile's current chapter. While the device holds no map of that
// chapter, the menu stands in for it, with a warning naming the scene.
class MapState final : public ProfileSceneState {
 public:
  MapState(SceneManager::SceneManager& sceneManager, SaveManager::ISaveManager& saveManager,
           const Engine::ISceneSource& scenesOnDevice, Engine::ILog& log)
      : ProfileSceneState(sceneManager, saveManager, "MapState"), _scenesOnDevice(scenesOnDevice), _log(log) {}

 private:
  std::string SceneName(const SaveManager::ISaveStorage& storage) const override;

  const Engine::ISceneSource& _scenesOnDevice;
  Engine::ILog& _log;
};

}  // namespace Game::Managers::GameManager::States
