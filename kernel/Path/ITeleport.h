#pragma once

namespace Game::Entities::Workers {
class IAIFacade;
}

namespace Game::Managers::PathService {

// A teleporter's side of a waypoint: moves the walker that reaches it.
class ITeleport {
 public:
  virtual ~ITeleport() = default;
  virtual void Teleported(Entities::Workers::IAIFacade& aiFacade) = 0;
};

}  // namespace Game::Managers::PathService
