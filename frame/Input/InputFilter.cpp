/*
 * Decides whether an object passes the current pick filters by walking the filter list until one
 * entry admits it.
 */
#include "frame/Input/InputFilter.h"

#include "platform/core/World.h"

namespace Game::Managers::InputManager {

bool InputFilter::Allows(const Filters& filters, const Engine::GameObject* object) {
  if (!filters || filters->empty()) return true;
  if (!object) return false;
  for (const auto& handle : *filters) {
    const Engine::GameObject* filter = handle.Get();
    // An empty entry still counts towards the list's size: if all entries are empty, nothing is
    // allowed.
    if (!filter) continue;
    if (object == filter) return true;
    // Only descendants need to be active; a listed object itself passes either way.
    if (object->IsDescendantOf(*filter) && object->ActiveInHierarchy()) return true;
  }
  return false;
}

}  // namespace Game::Managers::InputManager
