#pragma once
#include "kernel/Interfaces/ResourceStack.h"

#include <span>
#include <vector>

namespace Game::Helpers {

class ResourceStackArrayExtensions {
 public:
  // One new stack per resource type, in order of first appearance (the first array before the
  // second), counting the sum of that type's counts; the effect type is left at its default.
  static std::vector<Entities::ResourceStack> Concat(std::span<const Entities::ResourceStack> firstStack,
                                                     std::span<const Entities::ResourceStack> secondStack);
};

}  // namespace Game::Helpers
