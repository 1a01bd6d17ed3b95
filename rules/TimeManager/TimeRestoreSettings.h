#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"

namespace Game::Managers::TimeManager {

// What one unit of a resource type is worth in level time.
struct ResourceTimePair {
  Entities::Enums::EResourceType Type = Entities::Enums::EResourceType::Time;
  float Time = 0;  // seconds
};

// The authored time values of a level scene's timer.
struct TimeRestoreSettings {
  std::vector<ResourceTimePair> ResourceTimePairs;
  // Seconds a unit of a type without a pair is worth.
  float defaultTime = 1;
  // The reserve below which the level is lost, in seconds.
  float HiddenTime = -1;
};

}  // namespace Game::Managers::TimeManager
