/*
 * Chooses each frame which way an additional worker is drawn, from its animation state, and binds
 * the controller that does so. The binding covers the base controller type as well, so code asking
 * for the plain WorkerAnimationController gets this one.
 */
#include "workers/kinds/AdditionalWorker/AdditionalWorkerAnimationController.h"

#include <memory>

#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "workers/worker/Animation/WorkerAnimatorEventListener.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerMovementController.h"

namespace Game::Entities::Worker::AdditionalWorker {

using Workers::EAIAnimationState;

void AdditionalWorkerAnimationController::Bind(DI::Container& container) {
  container
      .BindInterfacesAndSelfTo<AdditionalWorkerAnimationController, Workers::WorkerAnimationController,
                               Workers::IAIAnimationController, DI::IInitializable, DI::ITickable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // The constructor is inherited, so these arguments must follow the order of the
        // WorkerAnimationController constructor.
        return std::make_unique<AdditionalWorkerAnimationController>(
            r.Resolve<Workers::WorkerMovementController>(), r.Resolve<AnimatorList>(),
            r.Resolve<Workers::WorkerAnimatorEventListener>(), r.Resolve<DI::SignalBus>(),
            r.Resolve<Workers::WorkerModel>(), r.Resolve<Workers::IAIFacade>());
      })
      .AsSingle()
      .NonLazy();
}

// Replaces the base Tick without calling it.
void AdditionalWorkerAnimationController::Tick() {
  const EAIAnimationState state = GetState();
  // Standing goes straight to the view through the facade, while moving goes through this
  // controller's SetDirection. In other states neither branch runs, and the last direction stays.
  if (state == EAIAnimationState::Staying)
    Facade().GetViewController().SetDirection(Workers::eDirection::Bottom);
  else if (state == EAIAnimationState::Moving)
    SetDirection(MovementController().GetMoveVector());
}

}  // namespace Game::Entities::Worker::AdditionalWorker
