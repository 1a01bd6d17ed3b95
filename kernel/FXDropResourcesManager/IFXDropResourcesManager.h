#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Math.h"

namespace Game::FX {

// Flies resource icons from a world position to the level's resource display.
class IFXDropResourcesManager {
 public:
  virtual ~IFXDropResourcesManager() = default;
  // `golden`: the icons of additional resources (a booster's or a spell's).
  virtual void DropResources(const std::vector<Entities::ResourceStack>& resources, Engine::Vec3 from,
                             bool golden) = 0;
};

}  // namespace Game::FX
