/*
 * Tracks how much of one resource a goal still needs. Each resource change signal triggers a
 * recount from the amount held, and progress is announced only when the remainder differs.
 */
#include "rules/GoalManager/GoalCount.h"

#include <algorithm>

#include "kernel/Helpers/SaturatingCount.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/GoalProgressUpdated.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"

namespace Game::Managers::GoalManager {

GoalCount::GoalCount(std::vector<IGoalTarget*> goalTargets, int count, Entities::Enums::EResourceType resourceType,
                     std::string icon, ResourceManager::ResourceManager& resourceManager, DI::SignalBus& signalBus)
    : _count(count),
      _currentCount(count),
      _resourceType(resourceType),
      _icon(std::move(icon)),
      _goalTargets(std::move(goalTargets)),
      _resourceManager(resourceManager),
      _signalBus(signalBus) {
  _resourceChanged =
      _signalBus.Subscribe<ResourceManager::Signals::ResourceChangedSignal>([this] { OnResourceChanged(); });
}

void GoalCount::Dispose() { _resourceChanged.Unsubscribe(); }

void GoalCount::OnResourceChanged() {
  // For a goal of 10, holding 4 leaves 6 and holding 12 leaves 0, not -2. Spending the resource
  // raises the remainder again.
  const int remaining =
      std::max(0, Helpers::SaturatingSub(_count, _resourceManager.GetResourceCount(_resourceType)));
  // Also filters out signals caused by other resources.
  if (remaining == _currentCount) return;
  // Stored before firing, so listeners see the new value.
  _currentCount = remaining;
  _signalBus.Fire(Signals::GoalProgressUpdated{this});
}

}  // namespace Game::Managers::GoalManager
