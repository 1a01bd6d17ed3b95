/*
 * Asks for the Splash state from within Start; there is no Tick here to ask again if the scenes
 * are not initialized.
 */
#include "flow/GameManager/States/InitLoadingState.h"

#include "flow/GameManager/GameManager.h"
#include "frame/SceneManager/SceneManager.h"

namespace Game::Managers::GameManager::States {

void InitLoadingState::Start() {
  if (_sceneManager.IsInitialized()) _gameManager.ChangeState(GameState::Splash);
}

}  // namespace Game::Managers::GameManager::States
