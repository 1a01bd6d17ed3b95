#pragma once
#include "objects/Interactable/StateController.h"

namespace Game::Entities::Interactable {

// An obstacle or one-way mechanism: every finished interaction moves it to its next stage, and
// after its last stage it leaves the level (unless DontExitFromLastState). Each step that lands on
// the last stage lowers its depth layer by one, so workers and items are drawn over the finished
// obstacle. It also tells the task manager whether finishing the current work frees its waypoint.
class ForwardStateController : public StateController {
 public:
  // Authored: stay on the last stage instead of leaving the level.
  bool DontExitFromLastState = false;

  // The facade's finish, the step, then the hammer re-checks which objects it may hit.
  void OnInteractionFinished(int multiplier) override;
  void NextState() override;
  bool IsAvailableBonus() override;
  // While the current stage takes orders, it counts only once its own object is hidden.
  bool IsCountGoals() const override;
  // The last stage, or a next stage that no longer blocks the waypoint.
  bool IsPathWillUnblocked() override;
  // The last stage blocks the waypoint: the object frees it only by leaving.
  bool IsPathWillBeUnlockedDuringGameplay() override;
  void ToEndState() override;

  // "DontExitFromLastState".
  static const Engine::FieldTable<ForwardStateController>& Fields();

 protected:
  // One layer down (never below the lowest) and realigned by the depth sorter.
  void LowerLayer();
  // Fires UpdateBonusSignal for the hammer when the object has a bus.
  void UpdateHammerBonus();
  // Whether the state at `index` exists and blocks the waypoint while current.
  bool IsStateAttached(int index) const;
};

}  // namespace Game::Entities::Interactable
