/*
 * Lets a stage reject its own settings: the error is logged at once, and the object destroys
 * itself when the next StateChangedSignal arrives. The refusal does not stop the caller's
 * construction, so a stage that goes on to use the bad setting needs its own guard.
 */
#include "states/BaseState/StateRefusal.h"

#include <fmt/format.h>

#include "kernel/Settings/BalanceSettings.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "states/BaseState/BaseState.h"

namespace Game::Entities::Interactable::States {

void RefuseObject(BaseState& state, DI::Resolver& resolver, const std::string& stateType, const std::string& field,
                  const std::string& why, DI::Subscription& keep) {
  state.GetGameObject()->GetWorld().Log().Error(
      fmt::format("{}: the object {} field \"{}\": {}; it is not built", stateType, FacadePath(state), field, why));
  // All three are optional. Without the controller, the bus or the declared signal the error is
  // still logged, but no removal is arranged.
  auto* facade = resolver.TryResolve<StateController>();
  auto* bus = resolver.TryResolve<DI::SignalBus>();
  if (facade && bus && bus->IsDeclared<Signals::StateChangedSignal>())
    keep = bus->Subscribe<Signals::StateChangedSignal>([facade, &keep] {
      // The handler goes with the subscription: what it needs is copied out first.
      StateController* built = facade;
      DI::Subscription& done = keep;
      done = {};
      built->SafeDestroy();
    });
}

std::string FacadePath(const BaseState& state) {
  const Engine::GameObject& object = *state.GetGameObject();
  return object.Parent() ? object.Parent()->Path() : object.Path();
}

bool HasPositiveParam(const BaseState& state) {
  // A missing balance asset passes, so a caller that gets false may read the asset's name for its
  // message.
  const auto* balance = state.GetBalanceSettings();
  return !balance || balance->FloatParam0 > 0;
}

}  // namespace Game::Entities::Interactable::States
