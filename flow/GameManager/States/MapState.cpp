#include "flow/GameManager/States/MapState.h"

#include <fmt/format.h>

#include <stdexcept>

#include "frame/SceneManager/SceneManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

SaveManager::ISaveStorage& MapState::CurrentStorage() const {
  auto* storage = _saveManager.GetActiveStorage();
  if (!storage) throw std::runtime_error("MapState: there is no active profile");
  return *storage;
}

void MapState::Start() {
  if (_sceneManager.IsInitialized())
    _sceneManager.SwitchScene(fmt::format("map_{0}", CurrentStorage().GetCurrentChapter()));
}

}  // namespace Game::Managers::GameManager::States
