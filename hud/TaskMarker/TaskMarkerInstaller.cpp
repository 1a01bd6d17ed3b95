/*
 * Binds the pool of task markers and the manager that uses it, after checking that the template is
 * set. The pool is built by a factory when it is first resolved, which the manager's immediate
 * creation brings about. Its parent object is created in the level's scene.
 */
#include "hud/TaskMarker/TaskMarkerInstaller.h"

#include <memory>

#include "frame/Helpers/ComponentFromPrefabFactory.h"
#include "hud/TaskMarker/TaskMarkerManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::UI {

const Engine::FieldTable<TaskMarkerInstaller::Settings>& TaskMarkerInstaller::Settings::Fields() {
  // Built once, on the first call, and kept for the rest of the program, so the returned reference
  // stays valid.
  static const Engine::FieldTable<Settings> table{{"TaskMarkerPrefab", &Settings::TaskMarkerPrefab}};
  return table;
}

TaskMarkerInstaller::Settings TaskMarkerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void TaskMarkerInstaller::InstallBindings(DI::Container& container) {
  if (!_settings.TaskMarkerPrefab) throw Engine::SceneDataError("TaskMarkerInstaller: TaskMarkerPrefab is not set");
  // The factory captures the engine and copies of the id and prefab, not this installer, so it can
  // run after the installer is gone.
  Engine::Engine& engine = _context.Engine;
  const int sceneId = _context.SceneId;
  Engine::Prefab prefab = _settings.TaskMarkerPrefab;
  container.Bind<TaskMarkerPool>()
      .FromMethod([&engine, sceneId, prefab](DI::Resolver&) {
        // The markers are world sprites of the level scene, drawn with its objects.
        Engine::World& world = engine.GetWorld();
        // The active scene decides where a new object goes, so the level's scene is made active
        // just for the creation and the previous one is then restored. If the level's scene is not
        // found, the group lands in whichever scene is active.
        const Engine::SceneId previous = world.ActiveScene();
        if (world.GetScene(sceneId)) world.SetActiveScene(sceneId);
        Engine::GameObject& group = world.Create("TaskMarkers");
        world.SetActiveScene(previous);
        // The pool starts with 5 markers and grows by one at a time, so a sixth waiting order adds
        // a single marker.
        auto pool = std::make_unique<TaskMarkerPool>(
            DI::MemoryPoolSettings{InitialSize, DI::PoolExpandMethod::OneAtATime},
            Helpers::ComponentFromPrefabFactory<TaskMarker>(prefab, engine.Builder(), group, false));
        return pool;
      })
      .AsSingle();
  container.BindInterfacesAndSelfTo<TaskMarkerManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<TaskMarkerManager>(r.Resolve<TaskMarkerPool>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
