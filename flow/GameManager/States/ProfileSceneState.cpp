/*
 * Turns the active profile's storage into a scene name through the derived class's SceneName, then
 * switches to that scene.
 */
#include "flow/GameManager/States/ProfileSceneState.h"

#include <stdexcept>

#include "frame/SceneManager/SceneManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

SaveManager::ISaveStorage& ProfileSceneState::CurrentStorage() const {
  auto* storage = _saveManager.GetActiveStorage();
  if (!storage) throw std::runtime_error(std::string(_stateName) + ": there is no active profile");
  return *storage;
}

void ProfileSceneState::Start() {
  // The scene manager is asked first, so an uninitialised one means neither a switch nor a throw.
  if (_sceneManager.IsInitialized()) _sceneManager.SwitchScene(SceneName(CurrentStorage()));
}

}  // namespace Game::Managers::GameManager::States
