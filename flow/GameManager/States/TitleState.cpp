/*
 * Requests the "titles" scene on entry; with an uninitialised scene manager it makes no switch.
 */
#include "flow/GameManager/States/TitleState.h"

#include "frame/SceneManager/SceneManager.h"

namespace Game::Managers::GameManager::States {

void TitleState::Start() {
  if (_sceneManager.IsInitialized()) _sceneManager.SwitchScene("titles");
}

}  // namespace Game::Managers::GameManager::States
