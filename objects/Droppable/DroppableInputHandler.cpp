/*
 * Routes a tap by the state of the drop target: outside the droppable state the base handler
 * decides, inside it the tap cancels the hammer bonus and then pushes a re-drop task.
 */
#include "objects/Droppable/DroppableInputHandler.h"

#include "frame/Input/Signals/InputDownSignal.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::Handlers {

void DroppableInputHandler::OnInputDown(const Managers::InputManager::Signals::InputDownSignal& signal) {
  if (!_droppableTarget || !_droppableTarget->IsDroppableState()) {
    InputHandler::OnInputDown(signal);
    return;
  }
  if (!CheckSceneObject(signal.Target.Get()) || !CheckAbilityInput()) return;
  // _isStartHammerBonus holds back only the cancel signal; the re-drop task is pushed either way.
  if (!_isStartHammerBonus && _signalBus) {
    Managers::BonusManager::Signals::CancelBonusSignal cancel;
    cancel.BonusType = Managers::BonusManager::BonusType::MultifunctionalHammer;
    _signalBus->FireIfDeclared(cancel);
  }
  if (_taskManager) _taskManager->TryPushRedropTask(*_taskTarget);
}

}  // namespace Game::Entities::Interactable::Handlers
