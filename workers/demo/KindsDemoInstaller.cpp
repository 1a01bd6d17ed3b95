/*
 * Reads the authored settings and binds one KindsDemoDirector built from them. ReadSettings is
 * static because its result is what the constructor takes; InstallBindings then only registers a
 * factory, and the director's collaborators are resolved when that factory runs.
 */
#include "workers/demo/KindsDemoInstaller.h"

#include <memory>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/Workers/IWorkerManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "workers/demo/KindsDemoDirector.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Managers::GameManager {

KindsDemoInstaller::Settings KindsDemoInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  // Without the field the list stays empty; a missing period keeps its default of 2.
  if (fields.Has("Orders")) settings.Orders = fields.Strings("Orders");
  settings.PressEverySeconds = fields.Float("PressEverySeconds", settings.PressEverySeconds);
  return settings;
}

void KindsDemoInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _context.Engine;
  // Copied by value so the factory does not depend on this installer still existing when it runs.
  // The engine is captured by reference and has to outlive the factory.
  const Settings settings = _settings;
  container.BindInterfacesAndSelfTo<KindsDemoDirector, DI::ITickable>()
      .FromMethod([&engine, settings](DI::Resolver& r) {
        return std::make_unique<KindsDemoDirector>(
            r.Resolve<IGameManager>(), r.Resolve<WorkerManager::IWorkerManager>(),
            r.Resolve<TaskManager::TaskManager>(), r.Resolve<DI::SignalBus>(), engine.GetWorld(), engine.Time(),
            engine.Log(), settings.Orders, settings.PressEverySeconds);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::GameManager
