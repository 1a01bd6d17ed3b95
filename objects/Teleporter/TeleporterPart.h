#pragma once
#include <cstdint>

#include "platform/core/Object.h"

namespace Game::Entities::Workers {
class IAIFacade;
}
namespace Game::Managers::PathService {
class ITeleport;
class WayPoint;
}  // namespace Game::Managers::PathService

namespace Game::Entities::Teleporter {

// One pad of a teleporter: its waypoint, the neighbour inside the teleporter and the one outside.
// Made, it hooks the three waypoints, which from then on report the workers there to the teleporter.
class TeleporterPart {
 public:
  enum class State : int32_t { None = 0, Outer = 1, Central = 2, Inner = 3 };

  TeleporterPart(Managers::PathService::WayPoint& innerPoint, Managers::PathService::WayPoint& centralPoint,
                 Managers::PathService::WayPoint& outerPoint, Managers::PathService::ITeleport& parentTeleport);

  // Where the worker is, by the waypoint it last walked towards.
  State CheckState(Workers::IAIFacade& facade) const;
  // Lets go of the three waypoints (those still there).
  void Unhook();

  Engine::Handle<Managers::PathService::WayPoint> CentralPoint;
  Engine::Handle<Managers::PathService::WayPoint> InnerPoint;
  Engine::Handle<Managers::PathService::WayPoint> OuterPoint;
  Managers::PathService::ITeleport* ParentTeleport = nullptr;
};

}  // namespace Game::Entities::Teleporter
