#pragma once

namespace Game::Managers::PathService {
class WayPoint;
}

namespace Game::Entities::Interactable::Signals {

// An ice object froze (Flag true) or freed (Flag false) the objects standing on a waypoint.
struct FrozenStateChangedSignal {
  Managers::PathService::WayPoint* Point = nullptr;
  bool Flag = false;
};

}  // namespace Game::Entities::Interactable::Signals
