/*
 * Moves a worker in a straight line to a point, one step per Tick, showing the moving animation
 * from Start until Stop. The object that is moved belongs to the facade given at construction,
 * while the animation and the arrival test use the facade passed to each call, so both must stand
 * for the same worker.
 */
#include "workers/ai/AIDragAndDropTask.h"

#include <cmath>
#include <memory>

#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "workers/ai/AIWorkerParts.h"

namespace Game::AI {

using Entities::Workers::EAIAnimationState;
using Entities::Workers::IAIFacade;

void AIDragAndDropTask::BindFactory(DI::Container& container, const Engine::ITime& time) {
  container.BindFactory<AIDragAndDropTask, IAIFacade&, Engine::Vec3, float, float, float>(
      [&time](DI::Resolver&, IAIFacade& aiFacade, Engine::Vec3 targetPosition, float speed, float speedMultiplier,
              float epsilon) {
        return std::make_unique<AIDragAndDropTask>(aiFacade, targetPosition, speed, speedMultiplier, epsilon, time);
      });
}

void AIDragAndDropTask::Start(IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  aiFacade.GetAnimationController().SetState(EAIAnimationState::Moving);
}

bool AIDragAndDropTask::Tick(IAIFacade& aiFacade) {
  const Engine::Vec2 target = _targetPosition.XY();
  if (Engine::GameObject* worker = AIWorkerParts::SceneObject(_aiFacade)) {
    const Engine::Vec3 at = worker->Position();
    const Engine::Vec2 toTarget = target - at.XY();
    const float remaining = std::hypot(toTarget.x, toTarget.y);
    const float step = _speed * _speedMultiplier * _time.DeltaTime();
    // The last step lands exactly on the target instead of passing it. With a step of 2.5, a
    // remaining distance of 10 covers a quarter of the way, and one of 2 goes straight to the
    // target. A remaining distance of 0 also takes that branch, which avoids dividing by zero.
    const Engine::Vec2 next = remaining <= step ? target : at.XY() + toTarget * (step / remaining);
    // Only x and y change; the worker keeps its own z.
    worker->SetPosition({next.x, next.y, at.z});
  }
  // Arrival is measured at the view after the move, so the task can complete in the same frame as
  // its last step.
  const Engine::Vec2 view = aiFacade.GetViewController().GetPosition().XY();
  // The comparison is strict, so an epsilon of 0 would never let the task complete.
  return std::hypot(view.x - target.x, view.y - target.y) < _epsilon;
}

void AIDragAndDropTask::Stop(IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  aiFacade.GetAnimationController().SetState(EAIAnimationState::Staying);
}

}  // namespace Game::AI
