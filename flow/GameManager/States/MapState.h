#pragma once
#include <cstdint>

#include "flow/GameManager/States/ProfileSceneState.h"

namespace Engine {
class ILog;
class ISceneSource;
}  // namespace Engine

namespace Game::Managers::GameManager::States {

// Shows the map of the active profile's current chapter. A stored chapter that has no map (a value
// outside the game) opens the nearest chapter's map, with a warning naming the stored value.
class MapState final : public ProfileSceneState {
 public:
  MapState(SceneManager::SceneManager& sceneManager, SaveManager::ISaveManager& saveManager,
           const Engine::ISceneSource& scenesOnDevice, Engine::ILog& log)
      : ProfileSceneState(sceneManager, saveManager, "MapState"), _scenesOnDevice(scenesOnDevice), _log(log) {}

 private:
  // How far from the stored chapter a map is looked for.
  static constexpr int32_t MaxChapterDistance = 64;
  std::string SceneName(const SaveManager::ISaveStorage& storage) const override;

  const Engine::ISceneSource& _scenesOnDevice;
  Engine::ILog& _log;
};

}  // namespace Game::Managers::GameManager::States
