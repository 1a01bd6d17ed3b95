/*
 * Spreads a list of goals over the slots found among the children. CollectSlots has to run before
 * SetNewGoals, which shows nothing while the list of slots is empty.
 */
#include "windows/BriefingWindow/BrifingGoals.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "windows/BriefingWindow/BrifingGoalSlot.h"

namespace Game::UI::Windows::BriefingWindow {

void BrifingGoals::CollectSlots() {
  _slots.clear();
  for (auto* child : GetGameObject().Children())
    if (auto* slot = child->Get<BrifingGoalSlot>()) _slots.push_back(slot);
}

void BrifingGoals::SetNewGoals(const std::vector<Managers::GoalManager::IGoal*>& goals) {
  for (auto* slot : _slots) slot->GetGameObject().SetActive(false);
  // With 5 goals and 3 slots the first 3 goals are shown; with 2 goals the third slot stays
  // hidden.
  const size_t shown = std::min(goals.size(), _slots.size());
  for (size_t i = 0; i < shown; ++i) {
    _slots[i]->GetGameObject().SetActive(true);
    _slots[i]->SetGoal(*goals[i]);
  }
}

}  // namespace Game::UI::Windows::BriefingWindow
