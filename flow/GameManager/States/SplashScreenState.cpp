/*
 * Requests the splash scene on entry, and does nothing while the scene manager is not initialised.
 */
#include "flow/GameManager/States/SplashScreenState.h"

#include "frame/SceneManager/SceneManager.h"

namespace Game::Managers::GameManager::States {

void SplashScreenState::Start() {
  if (_sceneManager.IsInitialized()) _sceneManager.SwitchScene("splash");
}

}  // namespace Game::Managers::GameManager::States
