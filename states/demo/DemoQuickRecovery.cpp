#include "states/demo/DemoQuickRecovery.h"

#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable::States {

void DemoQuickRecovery::Update() {
  if (_done) return;
  auto* controller = GetGameObject().Get<StateController>();
  if (!controller || !controller->GetCurrentState()) return;
  _done = true;
  // As the bonus: the light only once the object took the rate.
  if (controller->TrySetSpeedMultiplier(Rate)) controller->StartLightRestorable();
}

}  // namespace Game::Entities::Interactable::States
