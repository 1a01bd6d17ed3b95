/*
 * Declares the interactable signals on the scope's bus and then binds a single InteractableManager
 * under its own type and its interfaces. The declarations sit in a separate static function, so
 * they can be made without the binding.
 */
#include "workers/InteractableManager/InteractableManagerInstaller.h"

#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "workers/InteractableManager/InteractableManager.h"
#include "workers/InteractableManager/Signals/DroppableTargetCreatedSignal.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"

namespace Game::Managers::InteractableManager {

void InteractableManagerInstaller::DeclareSignals(DI::SignalBus& bus) {
  bus.DeclareSignal<Entities::Interactable::Signals::InteractableDestroyedSignal>();
  bus.DeclareSignal<Entities::Interactable::Signals::InteractableCreatedSignal>();
  // InteractableManager neither fires this signal nor subscribes to it; it is only declared
  // together with the others.
  bus.DeclareSignal<Entities::Interactable::Signals::FrozenStateChangedSignal>();
  bus.DeclareSignal<Entities::Worker::Signals::DroppableTargetCreatedSignal>();
}

void InteractableManagerInstaller::InstallBindings(DI::Container& container) {
  // Declared before the manager is bound, so the signals are known to the bus by the time
  // Initialize subscribes to them.
  DeclareSignals(container.Resolve<DI::SignalBus>());
  container.BindInterfacesAndSelfTo<InteractableManager, IInteractableManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod(DI::Make<InteractableManager, DI::SignalBus>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::InteractableManager
