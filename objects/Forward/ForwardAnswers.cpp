/*
 * Answers goal and path questions from a controller's current or next stage, without changing
 * anything.
 */
#include "objects/Forward/ForwardAnswers.h"

#include "kernel/Interactable/IPathSettingsProvider.h"
#include "kernel/Settings/PathSettings.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable::ForwardAnswers {

bool IsCountGoals(const StateController& controller) {
  IState* current = controller.GetCurrentState();
  auto* target = dynamic_cast<IInteractableTarget*>(current);
  if (!target || !target->IsInteractable()) return true;
  // Here current cannot be null, since the cast of a null stage already returned true; a stage
  // without an object gives false.
  Engine::GameObject* object = current->GetGameObject();
  return object && !object->ActiveSelf();
}

bool IsPathWillUnblocked(const StateController& controller) {
  // With three stages, index 2 gives next = 3 and true at once, while index 0 looks at stage 1.
  const int next = controller.GetCurrentStateIndex() + 1;
  if (next == controller.GetStatesCount()) return true;
  if (next < 0 || next >= controller.GetStatesCount()) return false;
  auto* settings = dynamic_cast<Interfaces::IPathSettingsProvider*>(controller.States[static_cast<size_t>(next)]);
  return settings && !settings->GetPathSettings().Attached;
}

}  // namespace Game::Entities::Interactable::ForwardAnswers
