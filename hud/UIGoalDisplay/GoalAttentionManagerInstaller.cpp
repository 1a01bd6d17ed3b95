/*
 * Binds the icon pool and the manager that uses it, from one prefab read out of the scene fields.
 * The prefab and the canvas node are checked while installing, so a badly set up scene fails here
 * and not at the first goal. The pool is built when it is first resolved, which the manager's own
 * factory does.
 */
#include "hud/UIGoalDisplay/GoalAttentionManagerInstaller.h"

#include "frame/Canvases/UIGameCanvas.h"
#include "hud/Canvases/CanvasPaths.h"
#include "hud/UIGoalDisplay/GoalAttentionManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/GoalManager.h"

namespace Game::UI {

// The table is built on the first call and shared by later ones, so the returned reference stays
// valid. The string is the key looked up in the scene data and has to match it exactly.
const Engine::FieldTable<GoalAttentionManagerInstaller::Settings>& GoalAttentionManagerInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"GoalAttentionIconPrefab", &Settings::GoalAttentionIconPrefab}};
  return table;
}

GoalAttentionManagerInstaller::Settings GoalAttentionManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void GoalAttentionManagerInstaller::InstallBindings(DI::Container& container) {
  if (!_settings.GoalAttentionIconPrefab)
    throw Engine::SceneDataError("GoalAttentionManagerInstaller: GoalAttentionIconPrefab is not set");
  Engine::GameObject& canvas = container.Resolve<UIGameCanvas>().GetGameObject();
  Engine::Handle<Engine::GameObject> node(&RequireNode(canvas, "GoalAttentionIcon", "of the level"));
  Engine::Engine& engine = _context.Engine;
  Engine::Prefab prefab = _settings.GoalAttentionIconPrefab;
  container.Bind<GoalAttentionIconPool>()
      .FromMethod([&engine, prefab, node](DI::Resolver&) {
        Engine::GameObject* parent = node.Get();
        if (!parent) throw Engine::SceneDataError("the game canvas's \"GoalAttentionIcon\" node is gone");
        return std::make_unique<GoalAttentionIconPool>(engine, prefab, *parent, InitialSize);
      })
      .AsSingle();
  // Binding the two interfaces along with the class lets the container find the manager as
  // something to initialize and dispose.
  container.BindInterfacesAndSelfTo<GoalAttentionManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<GoalAttentionManager>(r.Resolve<GoalAttentionIconPool>(),
                                                      r.Resolve<Managers::GoalManager::GoalManager>(),
                                                      r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
