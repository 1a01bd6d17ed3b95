/*
 * Turns the night overlay's LightSystemUpdated into a lit-or-not signal for one object. The
 * constructor subscribes on the bus, each update tests the current state's position against the
 * light system, and the answer is fired on that same bus.
 */
#include "objects/LightHandler/LightHandler.h"

#include <memory>

#include "frame/Cameras/LightSystem.h"
#include "frame/Cameras/LightSystemUpdated.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable::Handlers {

using Systems::LightSystem::LightSystemUpdated;

LightHandler::LightHandler(DI::SignalBus* signalBus, Systems::LightSystem::LightSystem* lightSystem,
                           IStateController& stateController)
    : _lightSystem(lightSystem), _signalBus(signalBus), _stateController(stateController) {
  // Returning here leaves the subscription empty, so OnLightSystemUpdated is never called through
  // it and can use `_signalBus` without a null check.
  if (!_signalBus || !_signalBus->IsDeclared<LightSystemUpdated>()) return;
  _lightSystemUpdated = _signalBus->Subscribe<LightSystemUpdated>([this] { OnLightSystemUpdated(); });
}

void LightHandler::Bind(DI::Container& container) {
  container.Bind<LightHandler>()
      .FromMethod([](DI::Resolver& r) {
        // The bus and the light system may be missing and arrive as null; the controller is stored
        // as a reference, so it has to resolve.
        return std::make_unique<LightHandler>(r.TryResolve<DI::SignalBus>(),
                                              r.TryResolve<Systems::LightSystem::LightSystem>(),
                                              r.Resolve<IStateController>());
      })
      .AsSingle()
      .NonLazy();
}

void LightHandler::Dispose() { _lightSystemUpdated = {}; }

void LightHandler::OnLightSystemUpdated() {
  bool lit = true;
  if (_lightSystem) {
    const IState* state = _stateController.GetCurrentState();
    // With no current state the origin is tested. Only x and y count: a state at (3, 4, 5) asks
    // about (3, 4).
    const Engine::Vec3 position = state ? state->GetPosition() : Engine::Vec3{};
    lit = _lightSystem->IsPointLighted({position.x, position.y});
  }
  _signalBus->FireIfDeclared(Signals::LightChangeSignal{lit});
}

}  // namespace Game::Entities::Interactable::Handlers
