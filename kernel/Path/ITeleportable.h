#pragma once

namespace Game::Entities::Workers {
class IAIFacade;
}

namespace Game::Managers::PathService {

class ITeleport;

// A waypoint a teleporter can take over.
class ITeleportable {
 public:
  virtual ~ITeleportable() = default;
  // Called by the walker on the waypoint it heads for next; hands the walker to the teleport, if any.
  virtual void Teleporting(Entities::Workers::IAIFacade& aiFacade) = 0;
  // The teleport stays the teleporter's; it clears it (null) before it goes.
  virtual void SetTeleport(ITeleport* teleport) = 0;
  virtual bool IsTeleport() const = 0;
};

}  // namespace Game::Managers::PathService
