/*
 * Merges two lists of resource stacks by summing counts per type, searching the result linearly
 * for each input stack, which suits short lists.
 */
#include "frame/Helpers/ResourceStackArrayExtensions.h"

#include <algorithm>

namespace Game::Helpers {

std::vector<Entities::ResourceStack> ResourceStackArrayExtensions::Concat(
    std::span<const Entities::ResourceStack> firstStack, std::span<const Entities::ResourceStack> secondStack) {
  std::vector<Entities::ResourceStack> merged;
  auto add = [&](const Entities::ResourceStack& stack) {
    // Duplicates within one list merge too: {A 2, B 1, A 3} and {B 4} give {A 5, B 5}.
    auto it = std::find_if(merged.begin(), merged.end(),
                           [&](const Entities::ResourceStack& m) { return m.ResourceType == stack.ResourceType; });
    if (it == merged.end()) {
      Entities::ResourceStack entry;
      entry.ResourceType = stack.ResourceType;
      entry.ResourceCount = stack.ResourceCount;
      merged.push_back(entry);
    } else {
      it->ResourceCount += stack.ResourceCount;
    }
  };
  for (const auto& stack : firstStack) add(stack);
  for (const auto& stack : secondStack) add(stack);
  return merged;
}

}  // namespace Game::Helpers
