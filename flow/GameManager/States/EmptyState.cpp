#include "flow/GameManager/States/EmptyState.h"

#include "flow/GameManager/GameManager.h"
#include "frame/SceneManager/SceneManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

void EmptyState::Start() {
  if (auto* storage = _saveManager.GetActiveStorage()) {
    storage->InitializeCurrentLevel(0);
    storage->InitializeCurrentComics();
  }
}

void EmptyState::Tick() {
  if (_sceneManager.IsReady() && _sceneManager.IsInitialized()) _gameManager.ChangeState(GameState::InitLoading);
}

}  // namespace Game::Managers::GameManager::States
