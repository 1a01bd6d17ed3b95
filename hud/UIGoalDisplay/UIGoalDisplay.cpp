/*
 * Fills the goal strip with one slot per goal and answers lookups by goal id. Each goal first goes
 * to the icon locator, and its slot is created only in the callback that delivers the sprite.
 * Until then, lookups behave as if the goal had no slot. Construct has to run before Initialize,
 * which uses the stored bus and goal manager without checking them.
 */
#include "hud/UIGoalDisplay/UIGoalDisplay.h"

#include "hud/UIGoalDisplay/UIGoalDisplaySlot.h"
#include "kernel/GoalManager/IGoal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/LayoutGroup.h"
#include "rules/GoalManager/GoalCount.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/GoalManager/Signals/GoalCreatedSignal.h"
#include "rules/GoalManager/Signals/HighlightGoalsSignal.h"

namespace Game::UI {

namespace GoalSignals = Managers::GoalManager::Signals;

void UIGoalDisplay::Construct(DI::Resolver& r) {
  Construct(r.Resolve<IUIIconLocator>(), r.Resolve<UIGoalDisplaySlotFactory>(),
            r.Resolve<Managers::GoalManager::GoalManager>(), r.Resolve<DI::SignalBus>());
}

void UIGoalDisplay::Construct(IUIIconLocator& iconLocator, UIGoalDisplaySlotFactory& slotFactory,
                              Managers::GoalManager::GoalManager& goalManager, DI::SignalBus& signalBus) {
  _uiIconLocator = &iconLocator;
  _goalDisplaySlotFactory = &slotFactory;
  _goalManager = &goalManager;
  _signalBus = &signalBus;
}

void UIGoalDisplay::Initialize() {
  _subscriptions.push_back(_signalBus->Subscribe<GoalSignals::GoalCreatedSignal>([this](const GoalSignals::GoalCreatedSignal& s) {
    if (s.Goal) CreateUIGoal(*s.Goal);
  }));
  _subscriptions.push_back(_signalBus->Subscribe<GoalSignals::HighlightGoalsSignal>([this] { HighlighterSlot(); }));
  for (auto* goal : _goalManager->GetCurrentGoals())
    if (goal) CreateUIGoal(*goal);
}

void UIGoalDisplay::CreateUIGoal(Managers::GoalManager::IGoal& goal) {
  // The callback may run after this method returns, so it holds a lifetime token besides the raw
  // this pointer. The goal is captured by reference and must still exist when the icon arrives.
  auto made = [this, &goal, alive = _alive.Token()](std::shared_ptr<const Render::Sprite> sprite) {
    // Has to stay the first step: the lines below use members, which are gone once the strip is
    // destroyed.
    if (!alive.IsAlive()) return;
    UIGoalDisplaySlot& slot = _goalDisplaySlotFactory->Create(goal, std::move(sprite));
    _resourceDisplaySlots.emplace_back(&slot);
    if (auto* layout = GetGameObject().Get<::UI::LayoutGroup>()) layout->ForceRebuild();
  };
  // A GoalCount goal has its icon looked up by name; other goals are handed to the locator whole.
  // Both paths end in the same callback.
  if (dynamic_cast<const Managers::GoalManager::GoalCount*>(&goal))
    _uiIconLocator->GetIconToStringAsync(goal.GetGoalIcon(), made);
  else
    _uiIconLocator->GetGoalIconAsync(goal, made);
}

// Handles whose slot has been destroyed are left out, so callers can use the pointers without a
// null check.
std::vector<UIGoalDisplaySlot*> UIGoalDisplay::Slots() const {
  std::vector<UIGoalDisplaySlot*> slots;
  for (const auto& held : _resourceDisplaySlots)
    if (auto* slot = static_cast<UIGoalDisplaySlot*>(held.Get())) slots.push_back(slot);
  return slots;
}

UIGoalDisplaySlot* UIGoalDisplay::Find(const std::string& goalId) const {
  for (auto* slot : Slots())
    if (slot->GetId() == goalId) return slot;
  return nullptr;
}

// An unknown id, or a goal whose icon is still on its way, gives the zero vector, which a caller
// cannot tell from a slot standing at the origin.
Engine::Vec3 UIGoalDisplay::GetGoalIconPosition(const std::string& goalId) const {
  auto* slot = Find(goalId);
  return slot ? slot->GetGameObject().Position() : Engine::Vec3{};
}

// Without a slot the id itself is returned, so the caller still gets a name to work with.
std::string UIGoalDisplay::GetGoalIcon(const std::string& goalId) const {
  auto* slot = Find(goalId);
  return slot ? slot->GetIconName() : goalId;
}

void UIGoalDisplay::HighlighterSlot() {
  for (auto* slot : Slots()) slot->Highlighter();
}

}  // namespace Game::UI
