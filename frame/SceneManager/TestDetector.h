#pragma once

namespace Engine {
class SceneSystem;
}

namespace Game::Managers::SceneManager {

// Recognises the game's own test scenes.
class TestDetector {
 public:
  // True when the active scene's name begins with "InitTest" and it does not lie in the container's
  // own test folder.
  static bool CheckTestMode(Engine::SceneSystem& scenes);
  // True when the active scene lies in the container's own test folder.
  static bool IsContainerTestScene(Engine::SceneSystem& scenes);
};

}  // namespace Game::Managers::SceneManager
