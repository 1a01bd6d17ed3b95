#include "workers/InteractableManager/InteractableManagerInstaller.h"

#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "workers/InteractableManager/InteractableManager.h"

namespace Game::Managers::InteractableManager {

void InteractableManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Entities::Interactable::Signals::InteractableDestroyedSignal>();
  bus.DeclareSignal<Entities::Interactable::Signals::InteractableCreatedSignal>();
  container.BindInterfacesAndSelfTo<InteractableManager, IInteractableManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod(DI::Make<InteractableManager, DI::SignalBus>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::InteractableManager
