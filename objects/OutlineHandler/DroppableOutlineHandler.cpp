/*
 * Follows worker drags to show whether the worker in hand can be put into this object. The drag
 * handlers replace the base's: they keep its drag flag and also record whether the dragged
 * worker's type fits. CheckOutline then weighs that match against the room left and the stock. The
 * base constructor makes the subscriptions, and its callbacks reach these overrides by virtual
 * call.
 */
#include "objects/OutlineHandler/DroppableOutlineHandler.h"

#include <memory>

#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorker.h"
#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Entities::Interactable::Handlers {

void DroppableOutlineHandler::Bind(DI::Container& container) { BindHandler<DroppableOutlineHandler>(container); }

void DroppableOutlineHandler::OnWorkerDraged(const Managers::InputManager::Signals::WorkerDragedSignal& signal) {
  _isDraged = true;
  // The worker dragged is the worker whose AI the facade drives.
  const auto* worker = dynamic_cast<const Workers::IWorker*>(signal.Facade);
  // The match is taken once per drag signal, against the worker type in the settings at that
  // moment. A null facade, or one that is not an IWorker, gives no match.
  _isDragedAvailableWorker = worker && worker->GetWorkerType() == GetWorkerType();
  CheckOutline();
}

void DroppableOutlineHandler::OnWorkerDroped(const Managers::InputManager::Signals::WorkerDropedSignal&) {
  // Both flags are cleared before the recompute, or the outline would stay on after the drop.
  _isDraged = false;
  _isDragedAvailableWorker = false;
  CheckOutline();
}

void DroppableOutlineHandler::CheckOutline() {
  if (!_droppableTarget || !_droppableTarget->IsDroppableState()) {
    OutlineHandler::CheckOutline();
    return;
  }
  if (!_outlineManager) return;
  if (_isDragedAvailableWorker && _outlineProvider.IsShowingOutline()) {
    const auto* held = dynamic_cast<const Interfaces::IWorkerHandlerProvider*>(&_outlineProvider);
    const auto* settings = _balanceSettingsProvider.GetBalanceSettings();
    // Without settings the room is 0, so the outline is red. With a WorkerCount of 3, 2 workers
    // held give green if the resources flag is set, and 3 held give red.
    const int room = settings ? settings->WorkerCount : 0;
    const bool green = (held ? held->GetCurrentWorkerCount() : 0) < room && _isResourcesAvailable;
    _outlineManager->Show(_outlineProvider, green ? Effects::EOutlineType::Green : Effects::EOutlineType::Red);
  } else {
    _outlineManager->Hide(_outlineProvider);
  }
}

}  // namespace Game::Entities::Interactable::Handlers
