#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "rules/BuildingManager/Interfaces/IBuilding.h"

namespace Game::Managers::BuildingManager::Interfaces {

// (IBuilding is a virtual base: a building may take several building contracts and is still one
// building.)
// A building that produces resources over time.
class IResourceProviderBuilding : public virtual IBuilding {
 public:
  // Seconds until its current production ends.
  virtual float GetLastTime() const = 0;
  // What it gives when the production ends.
  virtual std::vector<Entities::ResourceStack> GetGiveResources() const = 0;
};

}  // namespace Game::Managers::BuildingManager::Interfaces
