/*
 * Keeps running tallies of a level from bus signals and turns them into a progress figure on
 * request. New interactables raise the totals, destroyed blockers raise the cleared count, and
 * tasks add to the spent amounts when created and take from them when cancelled. Reading the
 * progress changes no tally, so it can be asked for repeatedly. Whether a previous level is played
 * is independent of the tallies and comes from the save storage.
 */
#include <memory>

#include "services/Analytics/AnalyticsLevelContext.h"

#include <algorithm>
#include <cmath>

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Interfaces/IPathBlockedProvider.h"
#include "kernel/Interfaces/IResourceConsumer.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Analytics {

namespace {

using Entities::Interactable::Signals::InteractableCreatedSignal;
using Entities::Interactable::Signals::InteractableDestroyedSignal;
using Managers::TaskManager::ETaskStatus;
using Managers::TaskManager::Signals::TaskCreatedSignal;
using Managers::TaskManager::Signals::TaskStatusChangedSignal;

// A blocker whose path opens during play.
bool IsOpeningPathBlocker(Entities::Interactable::IInteractableTarget* target) {
  // A null target, or one that is no path blocker, casts to null and gives false.
  auto* blocker = dynamic_cast<Interfaces::IPathBlockedProvider*>(target);
  return blocker && blocker->IsPathWillBeUnlockedDuringGameplay();
}

// Null for a missing task, a missing target or a target that consumes nothing; the callers test
// for it and skip the signal.
Interfaces::IResourceConsumer* ConsumerOf(const std::shared_ptr<Managers::TaskManager::Task>& task) {
  return task ? dynamic_cast<Interfaces::IResourceConsumer*>(task->GetTarget()) : nullptr;
}

}  // namespace

AnalyticsLevelContext::AnalyticsLevelContext(DI::SignalBus& signalBus,
                                             Managers::SaveManager::ISaveManager& saveManager)
    : _signalBus(signalBus), _saveManager(saveManager) {
  _created = _signalBus.Subscribe<InteractableCreatedSignal>([this](const InteractableCreatedSignal& s) {
    // Two separate checks, not alternatives: one object may both consume resources and block a
    // path, and then counts in both tallies.
    if (auto* consumer = dynamic_cast<Interfaces::IResourceConsumer*>(s.InteractableTarget))
      for (const auto& stack : consumer->GetAllConsumedResources())
        _totalConsumedResources[stack.ResourceType] += stack.ResourceCount;
    if (IsOpeningPathBlocker(s.InteractableTarget)) ++_interactablePathBlockerCountTotal;
  });
  // Uses the same test as the total above, so the cleared count and the total speak of the same
  // kind of object.
  _destroyed = _signalBus.Subscribe<InteractableDestroyedSignal>([this](const InteractableDestroyedSignal& s) {
    if (IsOpeningPathBlocker(s.InteractableTarget)) ++_interactablePathBlockerCountCurrent;
  });
  // Resources count as spent once the task is created, so work still under way already adds to the
  // progress.
  _taskCreated = _signalBus.Subscribe<TaskCreatedSignal>([this](const TaskCreatedSignal& s) {
    if (auto* consumer = ConsumerOf(s.Task))
      for (const auto& stack : consumer->GetConsumedResources()) _spentResources[stack.ResourceType] += stack.ResourceCount;
  });
  _taskStatusChanged = _signalBus.Subscribe<TaskStatusChangedSignal>([this](const TaskStatusChangedSignal& s) {
    // Other status changes leave the amounts alone, because the task's creation has already
    // counted them.
    if (s.ETaskStatus != ETaskStatus::Cancelled) return;
    // What the target needs at the moment of cancelling; a type never committed is skipped.
    if (auto* consumer = ConsumerOf(s.Task))
      for (const auto& stack : consumer->GetConsumedResources())
        if (auto spent = _spentResources.find(stack.ResourceType); spent != _spentResources.end())
          spent->second -= stack.ResourceCount;
  });
}

// Stops the counting; the tallies keep their last values.
void AnalyticsLevelContext::Dispose() {
  _created.Unsubscribe();
  _destroyed.Unsubscribe();
  _taskCreated.Unsubscribe();
  _taskStatusChanged.Unsubscribe();
}

bool AnalyticsLevelContext::IsPreviousLevelPlaying() const {
  auto* storage = _saveManager.GetActiveStorage();
  return storage && storage->GetTypeLevel() != Managers::LevelSettingsManager::ELevelType::Current;
}

// Example: 5 of 10 of one resource and 10 of 10 of another give s = 1.5 and an average of 75, so a
// = 52.5. One blocker cleared out of 4 gives 25, so b = 7.5, and the result is 60.
int AnalyticsLevelContext::GetCurrentSpentProgress() const {
  // Single precision throughout, as the figures were first computed.
  float s = 0;
  for (const auto& [type, total] : _totalConsumedResources) {
    // Keeps a zero total out of the division below. The type still counts in n.
    if (total < 1) continue;
    auto spent = _spentResources.find(type);
    const float used = spent == _spentResources.end() ? 0.0f : static_cast<float>(spent->second);
    // Clamped per type, so a surplus of one resource cannot stand in for another: 30 of 10 counts
    // as 1, not 3. The lower bound catches an amount that cancelling has taken below zero.
    s += std::clamp(used / static_cast<float>(total), 0.0f, 1.0f);
  }
  const auto n = static_cast<float>(_totalConsumedResources.size());
  // The test for zero avoids 0/0 in a level without consumers. Rounding up happens before
  // weighting: 33.3 becomes 34 and yields 23.8. The cap at 99 limits this part to 69.3.
  const float a = n == 0 ? 0.0f : std::ceil(std::clamp(s * 100.0f / n, 0.0f, 99.0f)) * 0.7f;
  // Without opening blockers this part is 0 and its weight is not handed to the resources, so such
  // a level reaches 69 at most. With all blockers cleared it gives 29.7, and both parts full round
  // to 99.
  const float b = _interactablePathBlockerCountTotal <= 0
                      ? 0.0f
                      : std::ceil(std::clamp(static_cast<float>(_interactablePathBlockerCountCurrent) * 100.0f /
                                                 static_cast<float>(_interactablePathBlockerCountTotal),
                                             0.0f, 99.0f)) *
                            0.3f;
  // Halves go to the even integer (the default rounding mode).
  return static_cast<int>(std::nearbyint(a + b));
}

}  // namespace Game::Analytics
