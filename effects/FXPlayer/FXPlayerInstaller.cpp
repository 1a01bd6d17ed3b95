/*
 * Sets up the effect player and the pool it draws from as single instances in the container. The
 * template list is bound for FXPlayer alone, and the player's factory resolves both that list and
 * the pool.
 */
#include "effects/FXPlayer/FXPlayerInstaller.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/MemoryPoolSettings.h"

namespace Game::FX {

void FXPlayerInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _engine;
  container.Bind<FXPlayablePrefabList>().FromValue(_prefabList).WhenInjectedInto<FXPlayer>();
  // The group source is copied and called only when the pool is made, so the transform group need
  // not exist at install time.
  container.Bind<FXPlayablePool>()
      .FromMethod([&engine, group = _transformGroup](DI::Resolver&) {
        return std::make_unique<FXPlayablePool>(
            engine.Builder(), engine.Log(), DI::MemoryPoolSettings{PoolInitialSize, DI::PoolExpandMethod::OneAtATime},
            group());
      })
      .AsSingle();
  container.BindInterfacesAndSelfTo<FXPlayer, IFXPlayer, DI::ITickable, DI::IInitializable, DI::IDisposable>()
      .FromMethod([&engine, group = _transformGroup](DI::Resolver& r) {
        return std::make_unique<FXPlayer>(r.Resolve<FXPlayablePrefabList>(), r.Resolve<FXPlayablePool>(), engine.Log(),
                                          &group());
      })
      .AsSingle();
}

}  // namespace Game::FX
