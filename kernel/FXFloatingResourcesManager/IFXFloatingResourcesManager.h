#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Math.h"

namespace Game::FX {

// Raises "+n" (or "-n") labels of resource amounts at a world position.
class IFXFloatingResourcesManager {
 public:
  virtual ~IFXFloatingResourcesManager() = default;
  // `negative`: the amounts were taken ("-n").
  virtual void DropResources(const std::vector<Entities::ResourceStack>& resources, Engine::Vec3 at,
                             bool negative) = 0;
};

}  // namespace Game::FX
