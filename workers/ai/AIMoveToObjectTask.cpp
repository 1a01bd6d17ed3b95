/*
 * Hands a walk to the worker's movement controller and lets that controller decide when it is
 * over. Start sets the animation and gives the order, Tick only polls, and Stop clears both
 * movement and animation.
 */
#include "workers/ai/AIMoveToObjectTask.h"

#include <memory>

#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace Game::AI {

using Entities::Workers::EAIAnimationState;
using Entities::Workers::IAIFacade;

void AIMoveToObjectTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIMoveToObjectTask, Engine::GameObject&, float, bool>(
      [](DI::Resolver&, Engine::GameObject& target, float moveType, bool inclusive) {
        return std::make_unique<AIMoveToObjectTask>(target, moveType, inclusive);
      });
}

// The reference is kept as a handle, so an object destroyed between creation and Start reads as
// null instead of dangling.
AIMoveToObjectTask::AIMoveToObjectTask(Engine::GameObject& target, float moveType, bool inclusive)
    : _target(&target), _moveType(moveType), _inclusive(inclusive) {}

void AIMoveToObjectTask::Start(IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  auto& animation = aiFacade.GetAnimationController();
  animation.SetState(EAIAnimationState::Moving);
  animation.SetMoveType(_moveType);
  // An object gone before the walk began leaves nothing to walk to: the step completes at once.
  if (Engine::GameObject* target = _target.Get()) aiFacade.GetMovementController().MoveTo(*target, _inclusive);
}

// The target is not looked at again after Start; the step is complete whenever the controller is
// not moving, whatever the reason.
bool AIMoveToObjectTask::Tick(IAIFacade& aiFacade) { return !aiFacade.GetMovementController().IsMoving(); }

void AIMoveToObjectTask::Stop(IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  // Needed for a walk cut short, which would otherwise leave its movement order in the controller.
  aiFacade.GetMovementController().Reset();
  aiFacade.GetAnimationController().SetState(EAIAnimationState::Staying);
}

}  // namespace Game::AI
