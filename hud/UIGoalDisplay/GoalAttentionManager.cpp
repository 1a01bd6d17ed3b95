/*
 * Keeps marker icons over the targets of the current goals, driven by goal signals. A created goal
 * takes an icon from the pool for each target that has attention settings, a progress signal gives
 * back the icons of finished targets, and a behind-map signal places the remaining ones again. The
 * pool has no separate list of free icons: the active flag of an icon's game object alone tells a
 * used one from an idle one. Icons and their parent are held through handles, which are checked at
 * each use because the objects can go away first.
 */
#include "hud/UIGoalDisplay/GoalAttentionManager.h"

#include "kernel/GoalManager/IGoal.h"
#include "kernel/GoalManager/IGoalTarget.h"
#include "kernel/Interactable/IGoalAttentionSettingsProvider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/GoalManager/Signals/GoalBehindMapSignal.h"
#include "rules/GoalManager/Signals/GoalCreatedSignal.h"
#include "rules/GoalManager/Signals/GoalProgressUpdated.h"

namespace Game::UI {

using Entities::Interactable::Interfaces::IGoalAttentionSettingsProvider;
namespace GoalSignals = Managers::GoalManager::Signals;

// The target's single scale value is used on all three axes, so 2 gives {2, 2, 2}. Nothing is
// remembered here, so a target that moves or changes scale needs another call.
void GoalAttentionIcon::Reinitialize(const IGoalAttentionSettingsProvider& target) {
  auto& object = GetGameObject();
  object.SetPosition(target.GetGoalAttentionPosition());
  const float s = target.GetScaleSettingsParam();
  object.SetLocalScale({s, s, s});
}

GoalAttentionIconPool::GoalAttentionIconPool(Engine::Engine& engine, Engine::Prefab iconPrefab,
                                             Engine::GameObject& parent, int initialSize)
    : _engine(engine), _iconPrefab(std::move(iconPrefab)), _parent(&parent) {
  // The starting icons are switched off at once, because Spawn takes only inactive ones as free. A
  // size of zero makes none, and the first Spawn then builds its own.
  for (int i = 0; i < initialSize; ++i) Make().GetGameObject().SetActive(false);
}

// Adds one icon under the canvas node and records it in _icons, where Spawn and ActiveCount look.
// Its active state is left for the caller to set.
GoalAttentionIcon& GoalAttentionIconPool::Make() {
  Engine::GameObject* parent = _parent.Get();
  if (!parent) throw Engine::SceneDataError("the goal attention icons' canvas node is gone");
  Engine::GameObject& object = _engine.Builder().Instantiate(*_iconPrefab, parent, std::nullopt, false);
  object.SetName("GoalAttentionIcon");
  auto* icon = object.Get<GoalAttentionIcon>();
  // The template may already carry the component. Only one added here is awakened by hand.
  if (!icon) {
    icon = &object.Add<GoalAttentionIcon>();
    _engine.GetWorld().Awake(*icon);
  }
  _icons.emplace_back(icon);
  return *icon;
}

// Takes the first live, inactive icon in creation order and passes over handles whose icon is
// gone. With five icons made and all five active, the sixth call finds none idle and grows the
// list to six.
GoalAttentionIcon& GoalAttentionIconPool::Spawn(const IGoalAttentionSettingsProvider& target) {
  GoalAttentionIcon* idle = nullptr;
  for (auto& held : _icons)
    if (auto* icon = static_cast<GoalAttentionIcon*>(held.Get()); icon && !icon->GetGameObject().ActiveSelf()) {
      idle = icon;
      break;
    }
  if (!idle) idle = &Make();
  idle->GetGameObject().SetActive(true);
  idle->Reinitialize(target);
  return *idle;
}

void GoalAttentionIconPool::Despawn(GoalAttentionIcon& icon) { icon.GetGameObject().SetActive(false); }

int GoalAttentionIconPool::ActiveCount() const {
  int count = 0;
  for (const auto& held : _icons)
    if (auto* icon = held.Get(); icon && icon->GetGameObject().ActiveSelf()) ++count;
  return count;
}

// Subscribing comes before the walk over the current goals, so both existing and later goals are
// covered. A goal met both ways does no harm: its targets already have icons, and inserting it
// into the set again changes nothing.
void GoalAttentionManager::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<GoalSignals::GoalCreatedSignal>([this](const GoalSignals::GoalCreatedSignal& s) {
    if (s.Goal) OnGoalCreated(*s.Goal);
  }));
  _subscriptions.push_back(
      _signalBus.Subscribe<GoalSignals::GoalProgressUpdated>([this](const GoalSignals::GoalProgressUpdated& s) {
        if (s.Goal) OnGoalProgressUpdated(*s.Goal);
      }));
  _subscriptions.push_back(_signalBus.Subscribe<GoalSignals::GoalBehindMapSignal>([this] { OnGoalChangePosition(); }));
  for (auto* goal : _goalManager.GetCurrentGoals())
    if (goal) OnGoalCreated(*goal);
}

void GoalAttentionManager::OnGoalCreated(Managers::GoalManager::IGoal& goal) {
  for (IGoalTarget* target : goal.GetGoalTargets()) {
    // The cast also gives null for a null target, so such entries are skipped together with
    // targets that have no attention settings.
    auto* settings = dynamic_cast<IGoalAttentionSettingsProvider*>(target);
    if (!settings) continue;
    auto found = _instances.find(target);
    if (found != _instances.end() && found->second.Icon.Get()) {
      found->second.Goals.insert(&goal);  // shared with a goal before: one icon serves both
      continue;
    }
    Instance instance;
    instance.Icon = Engine::Handle<Engine::Component>(&_goalAttentionIconPool.Spawn(*settings));
    instance.Goals.insert(&goal);
    _instances[target] = std::move(instance);
  }
}

// Works in two passes, because erasing from _instances while the range loop walks it would
// invalidate the loop's iterator. For a target shared by goals A and B, finishing it for A leaves
// {B} and the icon stays; finishing it for B empties the set, so the icon returns to the pool and
// the entry is erased.
void GoalAttentionManager::OnGoalProgressUpdated(const Managers::GoalManager::IGoal& goal) {
  _tmpCompletedTargets.clear();
  for (auto& [target, instance] : _instances)
    if (goal.HasTarget(target) && goal.IsCompleteTarget(target)) _tmpCompletedTargets.push_back(target);
  for (IGoalTarget* target : _tmpCompletedTargets) {
    auto found = _instances.find(target);
    found->second.Goals.erase(&goal);
    if (!found->second.Goals.empty()) continue;  // another goal still points at it
    if (auto* icon = static_cast<GoalAttentionIcon*>(found->second.Icon.Get())) _goalAttentionIconPool.Despawn(*icon);
    _instances.erase(found);
  }
}

void GoalAttentionManager::OnGoalChangePosition() {
  for (auto& [target, instance] : _instances)
    if (auto* icon = static_cast<GoalAttentionIcon*>(instance.Icon.Get()))
      if (auto* settings = dynamic_cast<IGoalAttentionSettingsProvider*>(target)) icon->Reinitialize(*settings);
}

// The cast only matches the map's non-const key type; the target is not changed. Null means either
// that the target has no entry or that its icon object is gone.
GoalAttentionIcon* GoalAttentionManager::IconOf(const IGoalTarget* target) const {
  auto found = _instances.find(const_cast<IGoalTarget*>(target));
  return found == _instances.end() ? nullptr : static_cast<GoalAttentionIcon*>(found->second.Icon.Get());
}

// Icons still in use go back to the pool as idle instead of being destroyed, and the pool keeps
// its handles to them.
void GoalAttentionManager::Dispose() {
  _subscriptions.clear();
  for (auto& [target, instance] : _instances)
    if (auto* icon = static_cast<GoalAttentionIcon*>(instance.Icon.Get())) _goalAttentionIconPool.Despawn(*icon);
  _instances.clear();
}

}  // namespace Game::UI
