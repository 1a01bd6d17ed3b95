/*
 * Counts matching goal events down and reports each one that counts as progress.
 */
#include "rules/GoalManager/GoalEvent.h"

#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/GoalEventSignal.h"
#include "rules/GoalManager/Signals/GoalProgressUpdated.h"

namespace Game::Managers::GoalManager {

GoalEvent::GoalEvent(std::string goalEvent, std::string icon, int eventCount, std::vector<IGoalTarget*> goalTargets,
                     DI::SignalBus& signalBus)
    : _goalEvent(std::move(goalEvent)),
      _eventCount(eventCount),
      _currentEventCount(eventCount),
      _icon(std::move(icon)),
      _goalTargets(std::move(goalTargets)),
      _signalBus(signalBus) {
  // With a count of 2, the first two signals carrying this name bring it to 1 and 0; the guard
  // drops a third without a report. The lambda holds `this`, so the subscription must not outlive
  // the goal.
  _goalEventSubscription = _signalBus.Subscribe<Signals::GoalEventSignal>([this](const Signals::GoalEventSignal& s) {
    if (_currentEventCount <= 0 || s.String != _goalEvent) return;
    // Lowered before the signal goes out, because GoalManager decides by IsComplete when it
    // receives it.
    --_currentEventCount;
    _signalBus.Fire(Signals::GoalProgressUpdated{this});
  });
}

void GoalEvent::Dispose() { _goalEventSubscription.Unsubscribe(); }

}  // namespace Game::Managers::GoalManager
