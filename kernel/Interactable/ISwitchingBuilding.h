#pragma once
#include <vector>

namespace Game::Managers::PathService {
class WayPoint;
}

namespace Game::Entities::Interactable::Interfaces {

// A switching building: it stands on several waypoints and cuts workers off from one side or the
// other. The task manager asks which waypoints it is attached to.
class ISwitchingBuilding {
 public:
  virtual ~ISwitchingBuilding() = default;
  virtual std::vector<Managers::PathService::WayPoint*> GetAttachWayPoints() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
