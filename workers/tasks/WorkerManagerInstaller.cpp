/*
 * Turns the level's authored worker templates into settings, then binds the worker registry and
 * the worker factory. Each template's type is read while the settings are read, so a template of
 * the wrong kind is reported before anything is bound, and the factory later receives finished
 * pairs of prefab and type. Installing needs a SignalBus that can be resolved at once; the other
 * collaborators are resolved only when the creation lambdas run.
 */
#include "workers/tasks/WorkerManagerInstaller.h"

#include <memory>
#include <optional>
#include <string>

#include "kernel/Path/IPathGraph.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "kernel/Workers/Signals/WorkerCreatedSignal.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/TemplateList.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneData.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Managers::WorkerManager {

using Entities::Workers::WorkerFacade;

namespace {

// The type the template's facade makes, read from its authored fields as the scene loader reads them.
std::optional<Entities::Enums::EWorkerType> TypeOf(const Engine::PrefabData& prefab,
                                                   const Engine::ComponentRegistry& registry) {
  // Stays empty when the callback below does not run; ReadSettings takes that as a root without a
  // WorkerFacade.
  std::optional<Entities::Enums::EWorkerType> type;
  Context::ReadRootComponent<WorkerFacade>(prefab, registry, [&](WorkerFacade& facade, const Engine::FieldReader& fields) {
    WorkerFacade::Load(facade, fields);
    type = facade.WorkerType;
  });
  return type;
}

}  // namespace

WorkerManagerInstaller::Settings WorkerManagerInstaller::ReadSettings(const Engine::FieldReader& fields,
                                                                      Context::InstallContext& context) {
  Settings settings;
  Engine::Engine& engine = context.Engine;
  Context::ReadTemplateList(fields, "WorkerTemplates", engine, [&](Engine::Prefab& prefab, const Engine::FieldReader& one) {
    const std::optional<Entities::Enums::EWorkerType> type = TypeOf(*prefab, engine.Registry());
    if (!type) one.Fail("Template", "the template " + prefab->SourcePath + " has no WorkerFacade on its root");
    // The prefab is moved away here, so its type and the path for the error text have to be read
    // before this line.
    settings.WorkerTemplates.push_back({std::move(prefab), *type});
  });
  return settings;
}

void WorkerManagerInstaller::InstallBindings(DI::Container& container) {
  // The signals are declared ahead of the manager's binding because RegisterWorker fires
  // WorkerCreatedSignal on this bus.
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::WorkerBusySignal>();
  bus.DeclareSignal<Signals::WorkerFreeSignal>();
  bus.DeclareSignal<Signals::WorkerCreatedSignal>();
  container.BindInterfacesAndSelfTo<WorkerManager, IWorkerManager, IWorkerRegistry, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<WorkerManager>(&r.Resolve<WorkerFacade::Factory>(),
                                               r.Resolve<PathService::IPathGraph>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
  // Only WorkerFactory is given this list, so it has to be resolved inside that class's own
  // binding, as the lambda below does.
  container.Bind<WorkerTemplates>().FromValue(_settings.WorkerTemplates).WhenInjectedInto<WorkerFactory>();
  // Copied out of the context so that the lambda holds the engine and the scene id and does not
  // reach through the installer when it runs.
  Engine::Engine& engine = _context.Engine;
  const int sceneId = _context.SceneId;
  container.BindInterfacesAndSelfTo<WorkerFactory, WorkerFacade::Factory>()
      .FromMethod([&engine, sceneId](DI::Resolver& r) {
        return std::make_unique<WorkerFactory>(engine, sceneId, r.Resolve<WorkerTemplates>());
      })
      .AsSingle();
}

}  // namespace Game::Managers::WorkerManager
