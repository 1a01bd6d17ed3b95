/*
 * Builds the scene name from the profile's stored comics: a current value of 3 gives "comics_3".
 */
#include "flow/GameManager/States/ComicsState.h"

#include <fmt/format.h>

#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

std::string ComicsState::SceneName(const SaveManager::ISaveStorage& storage) const {
  return fmt::format("comics_{0}", storage.GetCurrentComics());
}

}  // namespace Game::Managers::GameManager::States
