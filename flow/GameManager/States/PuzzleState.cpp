#include "flow/GameManager/States/PuzzleState.h"

#include <fmt/format.h>

#include <stdexcept>

#include "frame/SceneManager/SceneManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

SaveManager::ISaveStorage& PuzzleState::CurrentStorage() const {
  auto* storage = _saveManager.GetActiveStorage();
  if (!storage) throw std::runtime_error("PuzzleState: there is no active profile");
  return *storage;
}

void PuzzleState::Start() {
  if (_sceneManager.IsInitialized())
    _sceneManager.SwitchScene(fmt::format("puzzle_{0}", CurrentStorage().GetCurrentChapter()));
}

}  // namespace Game::Managers::GameManager::States
