/*
 * Binds the win star pool and its manager, with stars built from the configured Coin template. The
 * settings are checked at install, while the canvas is looked up only when the pool is made. The
 * manager's factory resolves the pool, so creating the manager creates the pool as well.
 */
#include "effects/FXWinStarManager/FXWinStarInstaller.h"

#include <memory>

#include "effects/FXWinStarManager/FXWinStarManager.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "frame/Helpers/ComponentFromPrefabFactory.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::FX {

// A missing Coin field is no error here; it leaves the reference empty and InstallBindings refuses
// it.
FXWinStarInstaller::Settings FXWinStarInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  if (fields.Has("Coin")) settings.Coin = fields.PrefabRef("Coin");
  return settings;
}

void FXWinStarInstaller::InstallBindings(DI::Container& container) {
  if (!_settings.Coin) throw Engine::SceneDataError("FXWinStarInstaller: Coin is not set");
  // Every star is the template with a win star of its own on the root.
  auto star = std::make_shared<Engine::PrefabData>(*_settings.Coin);
  star->Root.Components.push_back(Engine::ComponentData{"FXWinStar"});
  const Engine::Prefab prefab = star;
  Engine::Engine& engine = _context.Engine;
  container.Bind<FXWinStarPool>()
      .FromMethod([&engine, prefab](DI::Resolver& r) {
        Engine::GameObject& canvas = r.Resolve<UI::UIGlobalCanvas>().GetGameObject();
        // Stars are made under this child, so the pool cannot be built without it.
        Engine::GameObject* items = canvas.Find("FXWinItems");
        if (!items) throw Engine::SceneDataError(canvas.Path() + ": the global canvas has no child \"FXWinItems\"");
        return std::make_unique<FXWinStarPool>(DI::MemoryPoolSettings{PoolSize, DI::PoolExpandMethod::OneAtATime},
                                               Helpers::ComponentFromPrefabFactory<FXWinStar>(prefab, engine.Builder(), *items, false));
      })
      .AsSingle();
  // A local reference lets the factory capture the tween system rather than this installer.
  Tween::TweenSystem& tweens = _tweens;
  // NonLazy creates the manager without waiting for a first request, so a canvas lacking its child
  // is noticed then and not at the first star.
  container.BindInterfacesAndSelfTo<FXWinStarManager, IFXWinStarManager, DI::IDisposable>()
      .FromMethod([&engine, &tweens](DI::Resolver& r) {
        return std::make_unique<FXWinStarManager>(
            FXWinStarManager::Services{r.Resolve<FXWinStarPool>(), r.Resolve<UI::Windows::IWindowManager>(),
                                       &r.Resolve<UI::UIGlobalCanvas>(), r.Resolve<DI::SignalBus>(), tweens},
            engine.Screen());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::FX
