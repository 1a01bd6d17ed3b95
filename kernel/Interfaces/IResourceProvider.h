#pragma once
#include "kernel/Interfaces/DropResources.h"
#include "kernel/Interfaces/ResourceStack.h"

#include <vector>

namespace Game::Interfaces {

// What an interactable object gives.
class IResourceProvider {
 public:
  virtual ~IResourceProvider() = default;
  virtual std::vector<Entities::ResourceStack> GetProvidedResources() = 0;
  // What it can still give, as the deadlock test counts it.
  virtual std::vector<Entities::ResourceStack> GetProvidedResourcesForDeadlockManager() = 0;
  virtual std::vector<Entities::ResourceStack> GetProvidedResourcesWithAdditional() = 0;
  virtual DropResources GetDropResources() = 0;
};

}  // namespace Game::Interfaces
