/*
 * Binds the outline manager as a single, eagerly made instance that gets the signal bus but no
 * pool or icon locator, so it records looks without drawing sprites.
 */
#include "effects/FXOutlineManager/FXOutlineManagerInstaller.h"

#include <memory>

#include "effects/FXOutlineManager/FXOutlineManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::FX {

void FXOutlineManagerInstaller::InstallBindings(DI::Container& container) {
  container.BindInterfacesAndSelfTo<FXOutlineManager, Effects::IFXOutlineManager>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<FXOutlineManager>(r.TryResolve<DI::SignalBus>()); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::FX
