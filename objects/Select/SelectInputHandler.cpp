/*
 * Turns a tap on the object into either a harvest order or a hammer strike. With no hammer
 * started, it cancels any hammer bonus and pushes a task; otherwise it checks that the bonus may
 * be used here and applies it.
 */
#include "objects/Select/SelectInputHandler.h"

#include "frame/Input/Signals/InputDownSignal.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IStateController.h"
#include "objects/InputHandler/IIgnoreBonusProvider.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::Handlers {

void SelectInputHandler::OnInputDown(const Managers::InputManager::Signals::InputDownSignal& signal) {
  if (!CheckAbilityInput() && !IsTutorialWindowShowing()) return;
  if (!CheckSceneObject(signal.Target.Get()) || _isDraged) return;
  if (!_isStartHammerBonus) {
    if (_signalBus) {
      Managers::BonusManager::Signals::CancelBonusSignal cancel;
      cancel.BonusType = Managers::BonusManager::BonusType::MultifunctionalHammer;
      _signalBus->FireIfDeclared(cancel);
    }
    // Read again because the signal just fired may have changed the flag; if it is now set, the
    // tap goes on to the strike.
    if (!_isStartHammerBonus) {
      if (_taskManager && _interactableTarget->IsInteractable() && _taskManager->CheckTaskNotDuplicated(*_taskTarget))
        _taskManager->TryPushTask(*_taskTarget, false);
      return;
    }
  }
  // A controller with this interface decides alone: the provider's availability is asked only when
  // the cast fails.
  if (auto* ignore = dynamic_cast<Interfaces::IIgnoreBonusProvider*>(_stateController)) {
    if (ignore->IsIgnoreHammerBonus()) return;
  } else if (!_hammerBonusProvider->IsAvailableBonus()) {
    return;
  }
  ApplyBonus();
}

}  // namespace Game::Entities::Interactable::Handlers
