/*
 * Switches to the cabinet scene on entry, or does nothing while the scene manager is not
 * initialized.
 */
#include "flow/GameManager/States/CabinetState.h"

#include "frame/SceneManager/SceneManager.h"

namespace Game::Managers::GameManager::States {

void CabinetState::Start() {
  if (_sceneManager.IsInitialized()) _sceneManager.SwitchScene("cabinet");
}

}  // namespace Game::Managers::GameManager::States
