/*
 * Registers the state components under the names scene data uses, each with a reader that fills
 * its authored fields, then hands over to the state handlers' registration.
 */
#include "states/StatesRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldTable.h"
#include "states/BaseState/BaseState.h"
#include "states/BaseState/BaseStateWithExitSound.h"
#include "states/Handlers/StateHandlersRegistration.h"
#include "states/SwitchableState/SwitchableState.h"
#include "states/TapableState/TapableState.h"

namespace Game {

namespace {

// For types with no fields of their own: only the BaseState table is read, even for a derived T.
template <typename T>
void RegisterState(Engine::ComponentRegistry& components, const char* name) {
  components.Register<T>(name, [](T& state, const Engine::FieldReader& fields) {
    Entities::Interactable::States::BaseState::Fields().Read(state, fields);
  });
}

}  // namespace

void RegisterStates(Engine::ComponentRegistry& components) {
  using namespace Entities::Interactable::States;
  RegisterState<BaseState>(components, "BaseState");
  RegisterState<BaseStateWithExitSound>(components, "BaseStateWithExitSound");
  RegisterState<TapableState>(components, "TapableState");
  // Registered by hand because it has a second table. Both must be read, or either the shared
  // settings or NextStatePosition would stay at their defaults.
  components.Register<SwitchableState>("SwitchableState", [](SwitchableState& state, const Engine::FieldReader& fields) {
    BaseState::Fields().Read(state, fields);
    SwitchableState::Fields().Read(state, fields);
  });
  RegisterStateHandlers(components);
}

}  // namespace Game
