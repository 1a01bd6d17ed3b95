/*
 * Both queries walk the declared rules, testing whether the object carries the kinds that matter
 * to them.
 */
#include "frame/Input/PickRules.h"

namespace Game::Managers::InputManager {

bool PickRules::IsPickable(const Engine::GameObject& object) const {
  for (const auto& entry : _rules)
    if (entry.Declared.Pickable && entry.Carries(object)) return true;
  return false;
}

int PickRules::Rank(const Engine::GameObject& object) const {
  int rank = 0;
  for (const auto& entry : _rules) {
    if (entry.Declared.Rank == 0 || !entry.Carries(object)) continue;
    // Ranks 2 and 1 on one object give 1; a rank of 0 means none found yet.
    if (rank == 0 || entry.Declared.Rank < rank) rank = entry.Declared.Rank;
  }
  return rank;
}

}  // namespace Game::Managers::InputManager
