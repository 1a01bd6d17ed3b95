#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Game::Systems::LightSystem {
class LightSystem;
}
namespace Game::Entities::Interactable {
class IStateController;
}

namespace Game::Entities::Interactable::Handlers {

// Turns every update of the level's night overlay into the object's own LightChangeSignal: whether
// the point of its current state is lit. It fires on every update, changed or not; the
// availability handler keeps only the changes.
class LightHandler final : public DI::IDisposable {
 public:
  // Listens on `signalBus` (the object's) from now on; quiet without a bus or where the level has
  // no night overlay. Without a light system every point counts as lit. The controller must
  // outlive the handler.
  LightHandler(DI::SignalBus* signalBus, Systems::LightSystem::LightSystem* lightSystem,
               IStateController& stateController);

  // Binds the handler in the object's scope, made at once.
  static void Bind(DI::Container& container);

  void Dispose() override;

 private:
  void OnLightSystemUpdated();

  Systems::LightSystem::LightSystem* _lightSystem;
  DI::SignalBus* _signalBus;
  IStateController& _stateController;
  DI::Subscription _lightSystemUpdated;
};

}  // namespace Game::Entities::Interactable::Handlers
