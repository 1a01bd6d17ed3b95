/*
 * Points three waypoints at one teleport, reads a worker's place on the pad by comparing its
 * latest waypoint with those three, and releases them on request.
 */
#include "objects/Teleporter/TeleporterPart.h"

#include "kernel/Path/WayPoint.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"

namespace Game::Entities::Teleporter {

using Managers::PathService::WayPoint;

TeleporterPart::TeleporterPart(WayPoint& innerPoint, WayPoint& centralPoint, WayPoint& outerPoint,
                               Managers::PathService::ITeleport& parentTeleport)
    : CentralPoint(&centralPoint), InnerPoint(&innerPoint), OuterPoint(&outerPoint), ParentTeleport(&parentTeleport) {
  outerPoint.SetTeleport(ParentTeleport);
  centralPoint.SetTeleport(ParentTeleport);
  innerPoint.SetTeleport(ParentTeleport);
}

// The roles are tried as outer, central, inner, so a waypoint that filled two of them would count
// as the earlier one.
TeleporterPart::State TeleporterPart::CheckState(Workers::IAIFacade& facade) const {
  const WayPoint* latest = facade.GetMovementController().GetLatestWayPoint();
  // Without this exit a null latest point would match a handle whose waypoint is gone.
  if (!latest) return State::None;
  if (latest == OuterPoint.Get()) return State::Outer;
  if (latest == CentralPoint.Get()) return State::Central;
  if (latest == InnerPoint.Get()) return State::Inner;
  return State::None;
}

void TeleporterPart::Unhook() {
  for (const auto* point : {&OuterPoint, &CentralPoint, &InnerPoint})
    if (WayPoint* alive = point->Get()) alive->SetTeleport(nullptr);
}

}  // namespace Game::Entities::Teleporter
