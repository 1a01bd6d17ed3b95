/*
 * Declares the three task signals on the signal bus and binds nothing.
 */
#include "workers/TaskManager/TaskManagerInstaller.h"

#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::TaskManager {

void TaskManagerInstaller::InstallBindings(DI::Container& container) {
  // The bus must already be resolvable from this container, because the declarations are made on
  // the bus and not on the container.
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::TaskCreatedSignal>();
  bus.DeclareSignal<Signals::TaskStatusChangedSignal>();
  bus.DeclareSignal<Signals::TaskRemovedSignal>();
}

}  // namespace Game::Managers::TaskManager
