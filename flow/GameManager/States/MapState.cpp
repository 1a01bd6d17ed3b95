#include "flow/GameManager/States/MapState.h"

#include <fmt/format.h>

#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

std::string MapState::SceneName(const SaveManager::ISaveStorage& storage) const {
  return fmt::format("map_{0}", storage.GetCurrentChapter());
}

}  // namespace Game::Managers::GameManager::States
