#include "flow/GameManager/States/ComicsState.h"

#include <fmt/format.h>

#include <stdexcept>

#include "frame/SceneManager/SceneManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

SaveManager::ISaveStorage& ComicsState::CurrentStorage() const {
  auto* storage = _saveManager.GetActiveStorage();
  if (!storage) throw std::runtime_error("ComicsState: there is no active profile");
  return *storage;
}

void ComicsState::Start() {
  if (_sceneManager.IsInitialized())
    _sceneManager.SwitchScene(fmt::format("comics_{0}", CurrentStorage().GetCurrentComics()));
}

}  // namespace Game::Managers::GameManager::States
