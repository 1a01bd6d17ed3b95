#pragma once
#include "kernel/Workers/ITotemEffectProvider.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}
namespace Game::Managers::PathService {
class WayPoint;
}

namespace Game::Entities::Workers {

// A worker's walking over the waypoint graph.
class IAIMovementController : public ITotemEffectProvider {
 public:
  // Ends the walk at once; the next walk starts from the waypoint the worker was heading for.
  virtual void Reset() = 0;
  // Replaces any walk with one over the graph to the target; with `inclusive` false the worker
  // stops one waypoint short of it.
  virtual void MoveTo(Engine::Vec3 target, bool inclusive) = 0;
  virtual void MoveTo(Engine::GameObject& target, bool inclusive) = 0;
  // From MoveTo until the last waypoint of the walk is reached.
  virtual bool IsMoving() const = 0;
  // The spell and booster factor on walking speed.
  virtual void SetSpeedMultiplier(float multiplier) = 0;
  // The factor while the worker teleports (100 on the way home; a teleporter sets its own).
  virtual void SetTeleportMultiplier(float multiplier) = 0;
  // The waypoint the worker last walked towards; null before its first walk.
  virtual Managers::PathService::WayPoint* GetLatestWayPoint() const = 0;
  // The unit direction in the plane towards the waypoint being walked to; zero when not moving.
  virtual Engine::Vec2 GetMoveVector() const = 0;
};

}  // namespace Game::Entities::Workers
