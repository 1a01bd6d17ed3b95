#pragma once
#include <memory>

#include "platform/di/Subscription.h"
#include "workers/ai/AITask.h"
#include "workers/ai/AIWorkerParts.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::AI {

// What the primary and the further workers' work on an object share: `timeout` seconds of work,
// done faster by the task's total work multiplier, re-read whenever a worker's work speed changes,
// with the worker facing the object and playing the work animation.
class AITimedWork : public AITask {
 public:
  // The work left, in seconds at the current multiplier.
  float LastTime() const override { return _timeout / _multiplier; }

 protected:
  AITimedWork(float timeout, float interactionType, Entities::Interactable::IInteractableTarget& target,
              std::shared_ptr<Managers::TaskManager::Task> task, DI::SignalBus& signalBus, const Engine::ITime& time);

  // Running, the multiplier read and followed, the object faced, the work animation on.
  void StartWork(Entities::Workers::IAIFacade& aiFacade);
  // Counts this frame's work; true once the time is up.
  bool CountDown();
  // No longer following the speed, not running, standing.
  void StopWork(Entities::Workers::IAIFacade& aiFacade);
  // The object, or null once it is gone.
  Entities::Interactable::IInteractableTarget* Target() const { return _target.Get(); }

 private:
  float _timeout;
  float _interactionType;
  AITargetRef _target;
  std::shared_ptr<Managers::TaskManager::Task> _task;
  DI::SignalBus& _signalBus;
  const Engine::ITime& _time;
  float _multiplier = 1;
  DI::Subscription _speedUpdated;
};

}  // namespace Game::AI
