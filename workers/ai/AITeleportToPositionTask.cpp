/*
 * Does its whole work in Stop: the inherited Tick completes at once, and Stop then moves the
 * worker's object, resets its movement and leaves it standing.
 */
#include "workers/ai/AITeleportToPositionTask.h"

#include <memory>

#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace Game::AI {

using Entities::Workers::EAIAnimationState;
using Entities::Workers::IAIFacade;

void AITeleportToPositionTask::BindFactory(DI::Container& container) {
  container.BindFactory<AITeleportToPositionTask, Engine::Vec2>(
      [](DI::Resolver&, Engine::Vec2 target) { return std::make_unique<AITeleportToPositionTask>(target); });
}

void AITeleportToPositionTask::Stop(IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  // The facade is a component on the worker's root object, which is what moves.
  if (auto* facade = dynamic_cast<Engine::Component*>(&aiFacade)) {
    // Only x and y come from the target: for (3, 4) and a worker at depth -2 the result is (3, 4,
    // -2).
    Engine::GameObject& worker = facade->GetGameObject();
    worker.SetPosition({_target.x, _target.y, worker.Position().z});
  }
  // Comes after the move, so the movement controller is reset with the worker already at its new
  // point.
  aiFacade.GetMovementController().Reset();
  aiFacade.GetAnimationController().SetState(EAIAnimationState::Staying);
}

}  // namespace Game::AI
