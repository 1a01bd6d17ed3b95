/*
 * Adds up frame time until the limit is reached, then reports the interaction as finished once; an
 * object without a target still counts as done.
 */
#include "states/demo/DemoSelfCollect.h"

#include "kernel/Interactable/IInteractableTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Game::Entities::Interactable::States {

void DemoSelfCollect::Update() {
  if (_done) return;
  _age += _time.DeltaTime();
  if (_age < AfterSeconds) return;
  _done = true;
  if (auto* target = GetGameObject().Get<IInteractableTarget>()) target->OnInteractionFinished(1);
}

}  // namespace Game::Entities::Interactable::States
