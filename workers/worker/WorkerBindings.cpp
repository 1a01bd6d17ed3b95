/*
 * Fills a worker's own container scope with what it needs to be drawn, to walk and to queue steps.
 * The view is an existing component found below the template's root and bound as an instance,
 * while the step queue, the path seeker and the movement controller are built by factory methods
 * that resolve their parts from the scope. These bindings only describe how to build things, so
 * the root and the time source they hold on to must outlive the scope. The factory binders come in
 * two sizes: a short one for simple pipelines and a full one for workers run by WorkerController.
 */
#include "workers/worker/WorkerBindings.h"

#include <memory>
#include <string>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Workers/IAIFacade.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/ResolveError.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Engine.h"
#include "workers/ai/AIController.h"
#include "workers/ai/AIDragTask.h"
#include "workers/ai/AIDropTask.h"
#include "workers/ai/AIInteractTask.h"
#include "workers/ai/AISecondaryInteractTask.h"
#include "workers/ai/AIWaitForOtherWorkers.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/ai/AIMoveToPositionTask.h"
#include "workers/ai/AITeleportToPositionTask.h"
#include "workers/ai/AITimeoutTask.h"
#include "workers/path/PathSeeker.h"
#include "workers/worker/WorkerMovementController.h"
#include "workers/worker/WorkerView.h"

namespace Game::Entities::Workers {

namespace {

using Managers::GameManager::GamePauseManager;
using Managers::GameManager::IGameManager;

// Speed and arrival distance are both plain floats, so these ids are what keeps them apart in the
// container. Binding and resolving must use the same id.
constexpr const char* SpeedId = "Speed";
constexpr const char* EpsilonId = "Epsilon";

}  // namespace

// Takes a snapshot: a renderer switched on or off after this call does not change the returned
// list. With three renderers below the child and one disabled, the list has two entries; with all
// of them disabled it is empty and nothing is thrown.
WorkerView::RendererList WorkerBindings::EnabledRenderers(const WorkerView& view, const char* child) {
  Engine::GameObject* pose = view.GetGameObject().Find(child);
  if (!pose)
    throw DI::ResolveError("The worker view " + view.GetGameObject().Path() + " has no child \"" + child + "\"");
  WorkerView::RendererList renderers;
  // The renderer's own enabled flag decides here, so a part disabled in the template stays out of
  // the pose group.
  for (Render::SpriteRenderer* renderer : pose->GetAllInChildren<Render::SpriteRenderer>(true))
    if (renderer->Enabled()) renderers.emplace_back(renderer);
  return renderers;
}

void WorkerBindings::BindWorkerView(DI::Container& container, Engine::GameObject& root, Engine::Prefab runEffect,
                                    Engine::Prefab teleportEffect) {
  // The view is part of the template already, so it is looked up and bound as an instance; a
  // template without one stops the composition here.
  WorkerView* view = root.GetInChildren<WorkerView>(true);
  if (!view) throw DI::ResolveError("The worker " + root.Path() + " has no WorkerView on it or below it");
  container.BindInterfacesAndSelfTo<WorkerView, IWorkerView, IAIViewController, FX::IPositionProvider>()
      .FromInstance(*view);
  // An unset effect leaves its id unbound instead of binding an empty prefab, so the view has to
  // treat both effects as optional.
  if (runEffect)
    container.Bind<Engine::Prefab>().WithId(WorkerView::RunEffectId).FromValue(std::move(runEffect)).WhenInjectedInto<WorkerView>();
  if (teleportEffect)
    container.Bind<Engine::Prefab>()
        .WithId(WorkerView::TeleportEffectId)
        .FromValue(std::move(teleportEffect))
        .WhenInjectedInto<WorkerView>();
  // All three groups have the same list type and differ only by id. The array is gone when the
  // factory methods run, so each lambda copies its child pointer, which points to a string literal
  // and stays valid.
  const std::pair<const char*, const char*> groups[] = {{WorkerView::TopRightRenderersId, "up_right"},
                                                        {WorkerView::BottomRightRenderersId, "down_right"},
                                                        {WorkerView::BottomRenderersId, "down"}};
  for (const auto& [id, child] : groups)
    container.Bind<WorkerView::RendererList>()
        .WithId(id)
        .FromMethod([view, child = child](DI::Resolver&) { return EnabledRenderers(*view, child); })
        .AsSingle()
        .WhenInjectedInto<WorkerView>();
}

void WorkerBindings::BindAIController(DI::Container& container) {
  // One queue for the scope: the steps pushed by the worker's controller and those of a custom
  // pipeline must land in the same one to run in order.
  container.Bind<AI::AIController>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<AI::AIController>(r.Resolve<IAIFacade>(), r.Resolve<IGameManager>(),
                                                  r.Resolve<GamePauseManager>());
      })
      .AsSingle();
}

void WorkerBindings::BindWorkerMovementController(DI::Container& container, Engine::GameObject& root, float speed,
                                                  float epsilon, const Engine::ITime& time) {
  container.Bind<float>().WithId(SpeedId).FromValue(speed).WhenInjectedInto<WorkerMovementController>();
  container.Bind<float>().WithId(EpsilonId).FromValue(epsilon).WhenInjectedInto<WorkerMovementController>();
  // The root is kept as a pointer because the factory methods run after this call has returned.
  Engine::GameObject* walker = &root;
  // The seeker is tied to this worker's root object and offered only to the movement controller,
  // so it is not handed to other parts of the scope.
  container.Bind<Managers::PathService::PathSeeker>()
      .FromMethod([walker](DI::Resolver& r) {
        return std::make_unique<Managers::PathService::PathSeeker>(r.Resolve<Managers::PathService::IPathGraph>(),
                                                                   *walker);
      })
      .AsSingle()
      .WhenInjectedInto<WorkerMovementController>();
  container.BindInterfacesAndSelfTo<WorkerMovementController, IAIMovementController, ITotemEffectProvider>()
      .FromMethod([walker, &time](DI::Resolver& r) {
        return std::make_unique<WorkerMovementController>(
            r.Resolve<Managers::PathService::PathSeeker>(), *walker, r.Resolve<GamePauseManager>(),
            r.Resolve<IGameManager>(), r.Resolve<IAIFacade>(), r.Resolve<float>(SpeedId), r.Resolve<float>(EpsilonId),
            time);
      })
      .AsSingle();
}

void WorkerBindings::BindTaskFactories(DI::Container& container, const Engine::ITime& time) {
  AI::AIMoveToObjectTask::BindFactory(container);
  AI::AIMoveToPositionTask::BindFactory(container);
  AI::AIMoveToPositionWithBagTask::BindFactory(container);
  AI::AITimeoutTask::BindFactory(container, time);
  AI::AIFunctionTask::BindFactory(container);
  AI::AITeleportToPositionTask::BindFactory(container);
}

// WorkerController takes all eleven of these factories in its constructor, so leaving one out
// keeps it from being built. Beyond the short set these are the work, the secondary work, the wait
// for others, the drag and the drop.
void WorkerBindings::BindWorkerTaskFactories(DI::Container& container, Engine::Engine& engine) {
  const Engine::ITime& time = engine.Time();
  AI::AIMoveToObjectTask::BindFactory(container);
  AI::AIMoveToPositionTask::BindFactory(container);
  AI::AIMoveToPositionWithBagTask::BindFactory(container);
  AI::AITimeoutTask::BindFactory(container, time);
  AI::AIInteractTask::BindFactory(container, time);
  AI::AISecondaryInteractTask::BindFactory(container, time);
  AI::AIWaitForOtherWorkers::BindFactory(container);
  AI::AIFunctionTask::BindFactory(container);
  AI::AIDragTask::BindFactory(container);
  AI::AIDropTask::BindFactory(container, engine);
  AI::AITeleportToPositionTask::BindFactory(container);
}

const std::vector<std::pair<std::string_view, Enums::EWorkerType>>& WorkerBindings::WorkerTypeNames() {
  using Enums::EWorkerType;
  // Built on the first call and kept for the whole run, so the returned reference stays valid; the
  // views point to string literals.
  static const std::vector<std::pair<std::string_view, EWorkerType>> names = {
      {"Worker", EWorkerType::Worker},
      {"MainHero", EWorkerType::MainHero},
      {"MainHeroZarozido", EWorkerType::MainHeroZarozido},
      {"DinosaurHungry", EWorkerType::DinosaurHungry},
      {"Player", EWorkerType::Player},
      {"DroppableWorker", EWorkerType::DroppableWorker},
      {"Cloud", EWorkerType::Cloud},
      {"Villager", EWorkerType::Villager},
      {"Zarozido", EWorkerType::Zarozido}};
  return names;
}

}  // namespace Game::Entities::Workers
