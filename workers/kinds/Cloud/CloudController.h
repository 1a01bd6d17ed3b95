#pragma once
#include "workers/ai/AIDragAndDropTask.h"
#include "workers/worker/WorkerController.h"

namespace Game::Entities::Worker::Cloud {

// The cloud's controller: it flies straight to its work, over the map and not along the paths, and
// comes back by teleporting into its geyser.
class CloudController final : public Workers::WorkerController {
 public:
  CloudController(const Parts& parts, AI::AIDragAndDropTask::Factory& aiDragAndDropTaskFactory);

  // As itself, the plain controller and their interfaces, single, with `goHomeTimeout`.
  static void Bind(DI::Container& container, float goHomeTimeout, Engine::ILog& log);

  // `delay` is not used: the cloud is at its geyser's stand point at once, and goes in. Without a
  // home building it logs an error and stays where it is.
  void GoHomeTask(float delay) override;

 protected:
  // A straight flight to the target at the base speed times the spell factor, keeping its depth.
  void CustomMovementAITask(const TaskPtr& task) override;

 private:
  AI::AIDragAndDropTask::Factory& _aiDragAndDropTaskFactory;
};

}  // namespace Game::Entities::Worker::Cloud
