/*
 * Finds optional abilities of a task target by dynamic_cast, so a caller holding only an
 * ITaskTarget gets false or null where an interface, a state or its settings are absent.
 */
#include "workers/tasks/TaskTargetQueries.h"

#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IProgressProvider.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/Tasks/ITaskTarget.h"

namespace Game::Managers::TaskManager {

namespace Interfaces = Entities::Interactable::Interfaces;

// `held` is written only just before returning true; after false it still has the caller's value.
// True with a null `held` is possible, so callers must test both.
bool IsHoldingWorker(ITaskTarget& target, Entities::Workers::IWorker*& held) {
  auto* handler = dynamic_cast<Interfaces::IWorkerHandlerProvider*>(&target);
  auto* controller = dynamic_cast<Entities::Interactable::IStateController*>(&target);
  if (!handler || !controller) return false;
  auto* state = controller->GetCurrentState();
  if (!state || !dynamic_cast<Interfaces::IProgressProvider*>(state)) return false;
  held = handler->GetWorker();
  return true;
}

const Entities::Settings::BalanceSettings* BalanceSettingsOf(ITaskTarget& target) {
  auto* provider = dynamic_cast<Interfaces::IBalanceSettingsProvider*>(&target);
  return provider ? provider->GetBalanceSettings() : nullptr;
}

const Entities::Settings::BalanceSettings* CurrentStateSettingsOf(ITaskTarget& target) {
  auto* controller = dynamic_cast<Entities::Interactable::IStateController*>(&target);
  auto* state = controller ? controller->GetCurrentState() : nullptr;
  // A dynamic_cast of a null pointer yields null, so a target without a controller or without a
  // current state ends in the same null result.
  auto* provider = dynamic_cast<Interfaces::IBalanceSettingsProvider*>(state);
  return provider ? provider->GetBalanceSettings() : nullptr;
}

}  // namespace Game::Managers::TaskManager
