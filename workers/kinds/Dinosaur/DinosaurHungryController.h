#pragma once
#include "platform/di/IInitializable.h"
#include "workers/ai/AIInteractHungryTask.h"
#include "workers/ai/AISecondaryInteractHungryTask.h"
#include "workers/ai/AIWaitFoodTask.h"
#include "workers/worker/WorkerController.h"

namespace Game::Entities::Workers {
class IHungryProvider;
}

namespace Game::Entities::Worker {

// The hungry dinosaur's controller: after each job, while objects of its type remain, it walks to
// its place at its feeding building, vanishes hungry and takes no work until it is fed. A job it
// was called off from sends it to its place without hunger. It starts the level by going there.
class DinosaurHungryController final : public Workers::WorkerController, public DI::IInitializable {
 public:
  DinosaurHungryController(const Parts& parts, AI::AIWaitFoodTask::Factory& aiWaitFoodTaskFactory,
                           AI::AISecondaryInteractHungryTask::Factory& aiSecondaryInteractHungryTaskFactory,
                           AI::AIInteractHungryTask::Factory& aiInteractHungryTaskFactory,
                           Workers::IHungryProvider& hungryProvider);

  // As itself, the plain controller and their interfaces, single, with `goHomeTimeout`; the scope's
  // IHungryProvider is the dinosaur's view.
  static void Bind(DI::Container& container, float goHomeTimeout, Engine::ILog& log);

  // Goes to its place at once.
  void Initialize() override;
  // Works the task's object without leaving any building: walk, wait for the others, the hungry work.
  void RunTask(TaskPtr task) override;
  // `delay` is not used: free for an instant, then to its place (busy after a job), hungry there
  // while objects remain, and free again once fed. Without a home it logs an error and stays.
  void GoHomeTask(float delay) override;
  // Leaves its building's list first, then the plain walk out of a won level.
  void StartExitSequence(Engine::GameObject* target) override;
  // Neither is ever asked of a dinosaur: each only logs a warning naming it.
  void GoToSpawnPoint(Engine::Vec3 point) override;
  void DragAndDrop(Engine::Vec3 lastPosition) override;

  bool IsInteraction() const { return _isInteraction; }

 private:
  AI::AIWaitFoodTask::Factory& _aiWaitFoodTaskFactory;
  AI::AISecondaryInteractHungryTask::Factory& _aiSecondaryInteractHungryTaskFactory;
  AI::AIInteractHungryTask::Factory& _aiInteractHungryTaskFactory;
  Workers::IHungryProvider& _hungryProvider;
  // Its last activity was a job, so it must eat before it works again.
  bool _isInteraction = true;
};

}  // namespace Game::Entities::Worker
