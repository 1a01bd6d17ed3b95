#pragma once

namespace Game::Managers::PathService {
class WayPoint;
}

namespace Game::Entities::Interactable::Interfaces {

// An object that walks the waypoint graph on its own (a spawned enemy).
class IMovementProvider {
 public:
  virtual ~IMovementProvider() = default;
  // Sets off towards the waypoint.
  virtual void GoToPoint(Managers::PathService::WayPoint& target) = 0;
  // Arrived: takes the waypoint as its own and moves on.
  virtual void CompleteMoving(Managers::PathService::WayPoint& wayPoint) = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
