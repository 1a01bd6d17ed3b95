/*
 * Passes the news of a created task on to the task's target as NotifyStartTask. A signal without a
 * task, or a target that takes no notifications, is ignored. The callback captures nothing, so it
 * does not depend on the handler's members.
 */
#include "effects/Handlers/TaskStartNotifyHandler.h"

#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/di/SignalBus.h"

namespace Game::Effects::Handlers {

namespace TaskSignals = Managers::TaskManager::Signals;
using Entities::Interactable::IPlayerNotifyController;

void TaskStartNotifyHandler::Initialize() {
  _subscription = _signalBus.Subscribe<TaskSignals::TaskCreatedSignal>([](const TaskSignals::TaskCreatedSignal& s) {
    if (!s.Task) return;
    if (auto* notify = dynamic_cast<IPlayerNotifyController*>(s.Task->GetTarget())) notify->NotifyStartTask();
  });
}

}  // namespace Game::Effects::Handlers
