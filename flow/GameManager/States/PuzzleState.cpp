/*
 * Builds the scene name from the chapter in the storage handed over by the base class: chapter 3
 * gives "puzzle_3".
 */
#include "flow/GameManager/States/PuzzleState.h"

#include <fmt/format.h>

#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

std::string PuzzleState::SceneName(const SaveManager::ISaveStorage& storage) const {
  return fmt::format("puzzle_{0}", storage.GetCurrentChapter());
}

}  // namespace Game::Managers::GameManager::States
