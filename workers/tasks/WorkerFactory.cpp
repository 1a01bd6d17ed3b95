/*
 * Builds workers by finding a level template of the wanted type, instantiating it with the level
 * scene active, and checking that a composed facade came out. Each failure is logged and returned
 * as null, so callers must test the result.
 */
#include "workers/tasks/WorkerFactory.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"

namespace Game::Managers::WorkerManager {

using Entities::Enums::EWorkerType;
using Entities::Workers::WorkerFacade;

const Engine::PrefabData* WorkerFactory::GetWorkerTemplate(EWorkerType workerType) const {
  // An entry with an empty template is passed over, so a later entry of the same type can still
  // serve.
  for (const WorkerTemplate& entry : _workerTemplates)
    if (entry.Template && entry.WorkerType == workerType) return entry.Template.get();
  return nullptr;
}

WorkerFacade* WorkerFactory::Create(EWorkerType workerType) {
  const Engine::PrefabData* workerTemplate = GetWorkerTemplate(workerType);
  Engine::World& world = _engine.GetWorld();
  if (!workerTemplate) {
    world.Log().Error("WorkerFactory: the level has no worker template of type " +
                      Entities::Enums::ToString(workerType));
    return nullptr;
  }
  // The worker is one of the level scene's objects and goes with it.
  const Engine::SceneId previous = world.ActiveScene();
  // The switch is made only if the level scene still exists, and the earlier active scene is
  // restored straight after instantiating, before any early return.
  if (world.GetScene(_sceneId)) world.SetActiveScene(_sceneId);
  Engine::GameObject& object = _engine.Builder().Instantiate(*workerTemplate, nullptr);
  world.SetActiveScene(previous);
  auto* facade = object.Get<WorkerFacade>();
  if (object.IsDestroyRequested() || !facade || !facade->IsComposed()) {
    const std::string name = workerTemplate->SourcePath.empty() ? workerTemplate->Name : workerTemplate->SourcePath;
    world.Log().Error("WorkerFactory: the worker template " + name + " of type " +
                      Entities::Enums::ToString(workerType) + " was not made into a worker");
    // A half-made object must not stay in the scene; one already marked for destruction is not
    // destroyed again.
    if (!object.IsDestroyRequested()) world.Destroy(object);
    return nullptr;
  }
  return facade;
}

}  // namespace Game::Managers::WorkerManager
