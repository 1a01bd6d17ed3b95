#pragma once
#include "kernel/Interfaces/ResourceStack.h"

#include <vector>

namespace Game::Interfaces {

// What an interactable object takes.
class IResourceConsumer {
 public:
  virtual ~IResourceConsumer() = default;
  // What it still needs.
  virtual std::vector<Entities::ResourceStack> GetConsumedResources() = 0;
  virtual std::vector<Entities::ResourceStack> GetAllConsumedResources() = 0;
};

}  // namespace Game::Interfaces
