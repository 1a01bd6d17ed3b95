#pragma once
#include <vector>

#include "kernel/Interfaces/EWorkerType.h"
#include "platform/core/SceneDataFwd.h"
#include "workers/worker/WorkerFacade.h"

namespace Engine {
class Engine;
}

namespace Game::Managers::WorkerManager {

// A worker template as the level lists it: the template and the type its facade makes.
struct WorkerTemplate {
  Engine::Prefab Template;
  Entities::Enums::EWorkerType WorkerType = Entities::Enums::EWorkerType::Worker;
};
using WorkerTemplates = std::vector<WorkerTemplate>;

// Makes a worker of a type from the level's templates: a copy of the template in the level scene,
// whose own installer composes its scope there.
class WorkerFactory final : public Entities::Workers::WorkerFacade::Factory {
 public:
  WorkerFactory(Engine::Engine& engine, int sceneId, const WorkerTemplates& workerTemplates)
      : _engine(engine), _sceneId(sceneId), _workerTemplates(workerTemplates) {}

  // The new worker; null, with an error naming the type, when no template has it, and with an error
  // naming the template when it could not be made into a worker.
  Entities::Workers::WorkerFacade* Create(Entities::Enums::EWorkerType workerType) override;
  // The first template of the type; null when none.
  const Engine::PrefabData* GetWorkerTemplate(Entities::Enums::EWorkerType workerType) const;

 private:
  Engine::Engine& _engine;
  int _sceneId;
  const WorkerTemplates& _workerTemplates;
};

}  // namespace Game::Managers::WorkerManager
