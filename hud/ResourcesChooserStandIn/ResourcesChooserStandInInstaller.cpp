/*
 * Declares the two choice signals on the scene's bus, then binds the single object that answers
 * them. The declarations come first because that object subscribes to both signals in its
 * constructor, and NonLazy has it built without anyone asking for it.
 */
#include "hud/ResourcesChooserStandIn/ResourcesChooserStandInInstaller.h"

#include <memory>

#include "hud/ResourcesChooserStandIn/ResourcesChooserStandIn.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"

namespace Game::UI {

void ResourcesChooserStandInInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<SelectableResources::Signals::ResourcesSelectingSignal>();
  bus.DeclareSignal<SelectableResources::Signals::ResourcesSelectedSignal>();
  Engine::ILog& log = _context.Engine.Log();
  container.BindInterfacesAndSelfTo<ResourcesChooserStandIn, DI::ITickable, DI::IDisposable>()
      .FromMethod([&log](DI::Resolver& r) { return std::make_unique<ResourcesChooserStandIn>(r.Resolve<DI::SignalBus>(), log); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
