/*
 * Binds the interaction bars' manager in one of two forms, chosen by whether the scene authored a
 * bar template. Without one, the manager is bound by itself and gets no pool, signals or clock.
 * With one, a pool is bound too, and the manager is made eagerly, which resolves the pool and
 * through it the game canvas. The canvas must therefore be bound by the time the factories run,
 * though not yet when InstallBindings does.
 */
#include "hud/InteractionBar/InteractionBarInstaller.h"

#include <memory>

#include "frame/Canvases/UIGameCanvas.h"
#include "frame/GameManager/GamePauseManager.h"
#include "hud/Canvases/CanvasPaths.h"
#include "hud/InteractionBar/InteractionBarManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::InteractionBar {

const Engine::FieldTable<InteractionBarInstaller::Settings>& InteractionBarInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"InteractionBarPrefab", &Settings::InteractionBarPrefab}};
  return table;
}

InteractionBarInstaller::Settings InteractionBarInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void InteractionBarInstaller::InstallBindings(DI::Container& container) {
  if (!_settings.InteractionBarPrefab) {
    // ITickable and IInitializable are left out of this binding, so the container neither
    // initialises nor ticks this form.
    container.BindInterfacesAndSelfTo<InteractionBarManager, IInteractionBarManager>().AsSingle();
    return;
  }
  Engine::Engine& engine = _context.Engine;
  // The factories hold a copy of the prefab and a reference to the engine, so they do not depend
  // on this installer still existing.
  Engine::Prefab prefab = _settings.InteractionBarPrefab;
  // The canvas is made by the HUD's installer, later in the same scope: the pool is made when the
  // manager is, once every installer ran.
  container.Bind<InteractionBarPool>()
      .FromMethod([&engine, prefab](DI::Resolver& r) {
        Engine::GameObject& canvas = r.Resolve<UIGameCanvas>().GetGameObject();
        Engine::GameObject& home = RequireNode(canvas, "InteractionBar", "of the level");
        return std::make_unique<InteractionBarPool>(engine.Builder(), prefab, home, InitialSize, "InteractionBar",
                                                    [](Engine::GameObject& copy) -> InteractionBar& {
                                                      return InstallInteractionBar(copy);
                                                    });
      })
      .AsSingle();
  container
      .BindInterfacesAndSelfTo<InteractionBarManager, IInteractionBarManager, DI::IInitializable, DI::IDisposable,
                               DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) {
        // Tick copes with either optional manager being null: without a pause manager no pause
        // holds the bars, and without a game manager every pause does.
        return std::make_unique<InteractionBarManager>(
            &r.Resolve<InteractionBarPool>(), &r.Resolve<DI::SignalBus>(), &engine.Time(),
            r.TryResolve<Managers::GameManager::IGameManager>(), r.TryResolve<Managers::GameManager::GamePauseManager>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::InteractionBar
