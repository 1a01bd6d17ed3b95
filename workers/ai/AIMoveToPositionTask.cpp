/*
 * Walks a worker to a fixed point, with variants that differ in what the factory takes and in how
 * the walk ends. The base task orders the walk in Start, polls the movement controller in Tick and
 * resets it in Stop. The cancel-callback variant reads the controller in its own Stop before
 * handing over to the base, since the reset comes there.
 */
#include "workers/ai/AIMoveToPositionTask.h"

#include <memory>
#include <utility>

#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

namespace Game::AI {

using Entities::Workers::EAIAnimationState;
using Entities::Workers::IAIFacade;

void AIMoveToPositionTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIMoveToPositionTask, Engine::Vec3, float, bool>(
      [](DI::Resolver&, Engine::Vec3 target, float moveType, bool inclusive) {
        return std::make_unique<AIMoveToPositionTask>(target, moveType, inclusive);
      });
}

AIMoveToPositionTask::AIMoveToPositionTask(Engine::Vec3 target, float moveType, bool inclusive)
    : _target(target), _moveType(moveType), _inclusive(inclusive) {}

void AIMoveToPositionTask::Start(IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  aiFacade.GetMovementController().MoveTo(_target, _inclusive);
  auto& animation = aiFacade.GetAnimationController();
  animation.SetState(EAIAnimationState::Moving);
  animation.SetMoveType(_moveType);
}

// Completion means only that the controller has stopped moving; the worker's position is not
// compared with the target.
bool AIMoveToPositionTask::Tick(IAIFacade& aiFacade) { return !aiFacade.GetMovementController().IsMoving(); }

void AIMoveToPositionTask::Stop(IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  aiFacade.GetMovementController().Reset();
  aiFacade.GetAnimationController().SetState(EAIAnimationState::Staying);
}

// This factory takes no move type, unlike the plain walk's, so callers choose only the point and
// whether it is inclusive.
void AIMoveToPositionWithBagTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIMoveToPositionWithBagTask, Engine::Vec3, bool>(
      [](DI::Resolver&, Engine::Vec3 target, bool inclusive) {
        return std::make_unique<AIMoveToPositionWithBagTask>(target, inclusive);
      });
}

void AIMoveToPositionWithCancelCallbackTask::BindFactory(DI::Container& container, Engine::ILog& log) {
  // The log is captured by reference and passed on to each task, so it must outlive both the
  // binding and the tasks made from it.
  container.BindFactory<AIMoveToPositionWithCancelCallbackTask, Engine::Vec3, float, Callback>(
      [&log](DI::Resolver&, Engine::Vec3 target, float moveType, Callback cancelCallback) {
        return std::make_unique<AIMoveToPositionWithCancelCallbackTask>(target, moveType, std::move(cancelCallback),
                                                                        log);
      });
}

// The walk is fixed as inclusive, so the factory offers no such choice.
AIMoveToPositionWithCancelCallbackTask::AIMoveToPositionWithCancelCallbackTask(Engine::Vec3 target, float moveType,
                                                                               Callback cancelCallback,
                                                                               Engine::ILog& log)
    : AIMoveToPositionTask(target, moveType, true), _cancelCallback(std::move(cancelCallback)), _log(log) {}

// The callback runs before the base Stop, which then resets movement and sets the staying
// animation. A walk ordered directly on the controller inside the callback would be reset here.
void AIMoveToPositionWithCancelCallbackTask::Stop(IAIFacade& aiFacade) {
  _isRunning = false;
  // A walk that arrived has no direction left; one that still has one was cut short.
  if (aiFacade.GetMovementController().GetMoveVector() != Engine::Vec2{}) {
    _log.Info("callback");
    // For example, a move vector of (1, 0) logs and runs the callback, while (0, 0) skips both. An
    // empty callback is still logged but not called.
    if (_cancelCallback) _cancelCallback(aiFacade);
  }
  AIMoveToPositionTask::Stop(aiFacade);
}

}  // namespace Game::AI
