#include "flow/GameManager/States/EmptyState.h"

#include "flow/GameManager/GameManager.h"
#include "frame/SceneManager/SceneManager.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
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
  // The time query runs off the main thread; frames go on while it is asked.
  if (_networkTime && !_networkTime->IsReady()) return;
  if (_sceneManager.IsReady() && _sceneManager.IsInitialized()) _gameManager.ChangeState(GameState::InitLoading);
}

}  // namespace Game::Managers::GameManager::States
