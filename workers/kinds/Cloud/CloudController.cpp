/*
 * Replaces two movements of the plain worker controller: the way to a task becomes a straight
 * flight to the target's position, and the way home becomes a teleport followed by entering the
 * building. Both methods only queue work on the AI controller, which carries it out later, in the
 * order it was pushed.
 */
#include "workers/kinds/Cloud/CloudController.h"

#include <memory>

#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "workers/ai/AIController.h"
#include "workers/worker/WorkerFacade.h"

namespace Game::Entities::Worker::Cloud {

CloudController::CloudController(const Parts& parts, AI::AIDragAndDropTask::Factory& aiDragAndDropTaskFactory)
    : WorkerController(parts), _aiDragAndDropTaskFactory(aiDragAndDropTaskFactory) {}

void CloudController::Bind(DI::Container& container, float goHomeTimeout, Engine::ILog& log) {
  // Bound under an id and for this class only, so that the timeout is not mistaken for some other
  // float in the container.
  container.Bind<float>().WithId(GoHomeTimeoutId).FromValue(goHomeTimeout).WhenInjectedInto<CloudController>();
  Engine::ILog* logPtr = &log;
  container.BindInterfacesAndSelfTo<CloudController, WorkerController, Workers::IWorkerController, DI::ITickable>()
      .FromMethod([logPtr](DI::Resolver& r) {
        return std::make_unique<CloudController>(ResolveParts(r, *logPtr), r.Resolve<AI::AIDragAndDropTask::Factory>());
      })
      .AsSingle();
}

void CloudController::CustomMovementAITask(const TaskPtr& task) {
  Managers::TaskManager::ITaskTarget* target = task->GetTarget();
  if (!target) return;
  // The speed and the epsilon come from the concrete facade, not from the interface. With another
  // kind of facade the flight uses a speed of 1 and an epsilon of 0.2.
  auto* facade = dynamic_cast<Workers::WorkerFacade*>(&_workerFacade);
  const float speed = facade ? facade->GetSpeed() : 1;
  const float epsilon = facade ? facade->GetEpsilon() : 0.2f;
  _aiController.PushTask(_aiDragAndDropTaskFactory.Create(_aiFacade, target->GetSceneObject().Position(), speed,
                                                          _multiplier, epsilon));
}

void CloudController::GoHomeTask(float) {
  Managers::BuildingManager::Interfaces::IWorkerProviderBuilding* home = Home();
  if (!home) {
    _log.ErrorF("CloudController: {} has no geyser to go home to; it stays where it is",
                _workerFacade.GetSceneObject().Path());
    return;
  }
  // The stand point is read now, when the teleport is queued, and only its x and y are passed on.
  const Engine::Vec3 stand = home->GetWorkerPosition(_workerFacade);
  _aiController.PushTask(_aiTeleportToPositionTaskFactory.Create(Engine::Vec2{stand.x, stand.y}));
  PushStep([this] {
    // The home is looked up again because this step runs later, when the building found above may
    // no longer be there.
    if (auto* building = Home()) building->WorkerEnter(_workerFacade);
  });
}

}  // namespace Game::Entities::Worker::Cloud
