/*
 * Fits the general interactable installer to a trader by finding its controller on the owner
 * object and adding the hammer handler to the bindings.
 */
#include "objects/Trader/FishingTraderInstaller.h"

#include <memory>

#include "objects/Trader/TraderHammerHandler.h"
#include "objects/Trader/TraderStateController.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable::Installers {

StateController* FishingTraderInstaller::FindController() const {
  return _context.Owner->Get<TraderStateController>();
}

void FishingTraderInstaller::BindController(DI::Container& container) {
  InteractableInstaller::BindController(container);
  // The owner must already carry the controller, and the controller must outlive the handler,
  // which keeps a reference to it.
  auto& trader = *_context.Owner->Get<TraderStateController>();
  // NonLazy creates the handler unasked, as it only reacts to a signal.
  container.BindInterfacesAndSelfTo<Handlers::TraderHammerHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([&trader](DI::Resolver& r) {
        return std::make_unique<Handlers::TraderHammerHandler>(trader, r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Entities::Interactable::Installers
