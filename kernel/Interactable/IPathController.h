#pragma once
#include <vector>

namespace Game::Managers::PathService {
class WayPoint;
}

namespace Game::Entities::Interactable::Interfaces {

// An object's hold on its waypoint: attaching blocks the waypoint for walking, detaching frees it.
class IPathController {
 public:
  virtual ~IPathController() = default;
  // Nothing without a waypoint.
  virtual void AttachToPath() = 0;
  virtual void DetachFromPath() = 0;
  // `point` is the object's waypoint (both none counts).
  virtual bool CheckWayPoint(const Managers::PathService::WayPoint* point) const = 0;
  // The object's waypoints (one element, none when it has no waypoint).
  virtual std::vector<Managers::PathService::WayPoint*> GetWayPoints() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
