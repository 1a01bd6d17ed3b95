/*
 * Finds what stands behind an IAIFacade by dynamic casts, each with a fallback: SceneObject falls
 * back on Worker, and Worker tries Components first. Steps use these lookups to reach the worker,
 * and AITargetRef to hold what they work on.
 */
#include "workers/ai/AIWorkerParts.h"

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "workers/worker/IWorkerComponents.h"

namespace Game::AI {

using Entities::Workers::IAIFacade;

Entities::Workers::IWorkerComponents* AIWorkerParts::Components(IAIFacade& aiFacade) {
  return dynamic_cast<Entities::Workers::IWorkerComponents*>(&aiFacade);
}

Entities::Workers::IWorker* AIWorkerParts::Worker(IAIFacade& aiFacade) {
  if (auto* parts = Components(aiFacade)) return &parts->GetWorkerFacade();
  return dynamic_cast<Entities::Workers::IWorker*>(&aiFacade);
}

Engine::GameObject* AIWorkerParts::SceneObject(IAIFacade& aiFacade) {
  if (auto* component = dynamic_cast<Engine::Component*>(&aiFacade)) return &component->GetGameObject();
  if (auto* worker = Worker(aiFacade)) return &worker->GetSceneObject();
  return nullptr;
}

void AIWorkerParts::FaceTarget(IAIFacade& aiFacade, Entities::Interactable::IInteractableTarget& target) {
  const Engine::Vec3 from = aiFacade.GetViewController().GetPosition();
  const Engine::Vec3 to = target.GetSceneObject().Position();
  // Only the flat offset is passed on, with its length: from (1, 2) to (4, 6) it is (3, 4).
  aiFacade.GetAnimationController().SetDirection(to.XY() - from.XY());
}

AITargetRef::AITargetRef(Entities::Interactable::IInteractableTarget& target) : _target(&target) {
  // An empty handle alone could mean a destroyed component or a target that never was one, so
  // _isComponent records which case holds for Get.
  if (auto* component = dynamic_cast<Engine::Component*>(&target)) {
    _component = component;
    _isComponent = true;
  }
}

}  // namespace Game::AI
