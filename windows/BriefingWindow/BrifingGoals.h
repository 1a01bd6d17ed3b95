#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace Game::Managers::GoalManager {
class IGoal;
}

namespace Game::UI::Windows::BriefingWindow {

class BrifingGoalSlot;

// The briefing's row of goal slots: its children that carry a slot, in order.
class BrifingGoals final : public Engine::Component {
 public:
  // Takes the slots among its children (inactive ones too).
  void CollectSlots();
  // Shows one slot per goal, in order, and hides the others. Goals beyond the slots are not shown.
  void SetNewGoals(const std::vector<Managers::GoalManager::IGoal*>& goals);

  const std::vector<BrifingGoalSlot*>& Slots() const { return _slots; }

 private:
  std::vector<BrifingGoalSlot*> _slots;
};

}  // namespace Game::UI::Windows::BriefingWindow
