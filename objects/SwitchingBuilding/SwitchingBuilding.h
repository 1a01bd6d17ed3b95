#pragma once
#include <array>
#include <vector>

#include "kernel/Interactable/ISwitchingBuilding.h"
#include "objects/Interactable/StateController.h"
#include "platform/tween/Sequence.h"

namespace Tween {
class TweenSystem;
}

namespace Game::Entities::Interactable {

namespace Interfaces {
class ISwitchableState;
}

// A building with two positions on the waypoint graph. Each order moves it to the other position,
// and its blocking of the graph moves with it: it blocks the waypoint it is moving to from the start
// of the move, and frees the one it leaves halfway through. It cycles between its two states for the
// whole level and is never destroyed.
class SwitchingBuilding : public StateController, public Interfaces::ISwitchingBuilding {
 public:
  using StateController::AttachToPath;
  using StateController::Construct;
  using StateController::DetachFromPath;

  // The facade's collaborators and the tween system the delayed half of a switch runs on.
  void Construct(DI::Resolver& resolver) override;
  // Without tweens the far waypoint is freed at once.
  void SetTweens(Tween::TweenSystem* tweens) { _tweens = tweens; }

  // The facade's initialisation, then: the two waypoints the building stands on, ordered by the
  // state each belongs to; each state's next position; attached to the current state's waypoint.
  void Initialize() override;
  // The facade's start, the attachment switch, then the current position's slide.
  void OnInteractionStarted() override;
  // The facade's finish, then the step to the other state; a detach still waiting is done first.
  void OnInteractionFinished(int multiplier) override;
  // A switch called off before it finished: the pending detach is dropped, the building blocks only
  // the waypoint of the state it stands in and its figure goes back to its start.
  void OnInteractionCancelled() override;
  // The other state; the building cycles. Fires no signal and sends no event.
  void NextState() override;

  // The two waypoints; entry i is the one the building occupies while state i is current.
  std::vector<Managers::PathService::WayPoint*> GetAttachWayPoints() const override;
  // Nothing for no waypoint; otherwise blocks or frees it through the graph.
  void AttachToPath(Managers::PathService::WayPoint* wayPoint);
  void DetachFromPath(Managers::PathService::WayPoint* wayPoint);

 private:
  void SwitchAttachPoint();
  int NextIndex() const { return _currentState + 1 < GetStatesCount() ? _currentState + 1 : 0; }
  Interfaces::ISwitchableState* SwitchableAt(int index) const;
  Managers::PathService::WayPoint* WayPointAt(int index) const;
  // The delayed detach of the waypoint being left.
  void DetachLeftWayPoint();

  std::array<Managers::PathService::WayPoint*, 2> _wayPoints{};
  Tween::TweenSystem* _tweens = nullptr;
  Tween::Sequence _detachSequence;
  // An order started and neither finished nor called off yet.
  bool _isSwitching = false;
};

}  // namespace Game::Entities::Interactable
