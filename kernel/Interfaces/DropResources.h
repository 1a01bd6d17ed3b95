#pragma once
#include "kernel/Interfaces/ResourceStack.h"

#include <vector>

namespace Game::Interfaces {

// What an object drops when a worker has finished with it.
struct DropResources {
  std::vector<Entities::ResourceStack> ResourceStacks;
  // The stacks include the state's additional resources: the worker shows a second, gold drop.
  bool AdditionalResources = false;
};

}  // namespace Game::Interfaces
