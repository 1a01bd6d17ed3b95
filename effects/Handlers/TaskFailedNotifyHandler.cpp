/*
 * Turns four kinds of refusal signal into NotifyFailedTask calls on the object the order was aimed
 * at. Initialize makes one subscription for each kind through NotifyOn, which ties the matching
 * reason to it, and the handler keeps them until Dispose clears the list.
 */
#include "effects/Handlers/TaskFailedNotifyHandler.h"

#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Tasks/ETaskFailedReason.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "platform/di/SignalBus.h"

namespace Game::Effects::Handlers {

namespace TaskSignals = Managers::TaskManager::Signals;
using Entities::Interactable::IPlayerNotifyController;
using Managers::TaskManager::ETaskFailedReason;

namespace {

// Works for a signal type whose TaskTarget can be cast to the notify interface. The cast gives
// null both for a null target and for one that takes no notifications, so either is passed over in
// silence. The reason is captured by value, as the callback outlives this call.
template <typename TSignal>
DI::Subscription NotifyOn(DI::SignalBus& bus, ETaskFailedReason reason) {
  return bus.Subscribe<TSignal>([reason](const TSignal& s) {
    if (auto* notify = dynamic_cast<IPlayerNotifyController*>(s.TaskTarget)) notify->NotifyFailedTask(reason);
  });
}

}  // namespace

void TaskFailedNotifyHandler::Initialize() {
  _subscriptions.push_back(
      NotifyOn<TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal>(_signalBus, ETaskFailedReason::NotEnoughFreeWorkers));
  _subscriptions.push_back(
      NotifyOn<TaskSignals::TaskCreationFailedNotEnoughResourcesSignal>(_signalBus, ETaskFailedReason::NotEnoughResources));
  _subscriptions.push_back(
      NotifyOn<TaskSignals::TaskCreationFailedNotEnoughWorkersSignal>(_signalBus, ETaskFailedReason::NotEnoughWorkers));
  _subscriptions.push_back(
      NotifyOn<TaskSignals::TaskCreationFailedPathBlockedSignal>(_signalBus, ETaskFailedReason::PathBlocked));
}

}  // namespace Game::Effects::Handlers
