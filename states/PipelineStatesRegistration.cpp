/*
 * Registers the states that steer workers through buildings and sites, plus a few special ones and
 * one building, under their authored names. Plain takes the types that need no clock and an
 * optional reader for further fields, while Timed builds its types from the clock and reads base
 * fields only. ReadStands and ReadDrop fill a nested settings block when the level has one. The
 * timed factories refer to the clock, so it must outlive them.
 */
#include "states/PipelineStatesRegistration.h"

#include <functional>
#include <memory>

#include "kernel/Settings/DroppableSettings.h"
#include "kernel/Settings/InteractPositionSettings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "states/BigObjectState/BigObjectState.h"
#include "states/DinosaurHungryState/DinosaurHungryState.h"
#include "states/DroppableProducingProviderState/DroppableProducingBuilding.h"
#include "states/DroppableProducingProviderState/DroppableProducingProviderState.h"
#include "states/HiddenDroppableProviderState/HiddenDroppableProviderState.h"
#include "states/ProducingProviderState/ProducingProviderState.h"
#include "states/ResourceIncreamentProviderState/ResourceIncreamentProviderState.h"
#include "states/SeveralWorkerState/SeveralWorkerState.h"
#include "states/TotemState/TotemState.h"
#include "states/WorkerBuildingState/WorkerBuildingState.h"

namespace Game {

namespace {

using namespace Entities::Interactable::States;
using Entities::Settings::InteractPositionSettings;

// `more` is captured by value, since the loader runs long after this call has returned. Left
// empty, it means that the base's fields are all there is to read.
template <typename T>
void Plain(Engine::ComponentRegistry& components, const char* name, std::function<void(T&, const Engine::FieldReader&)> more = {}) {
  components.Register<T>(name, [more](T& state, const Engine::FieldReader& fields) {
    BaseState::Fields().Read(state, fields);
    if (more) more(state, fields);
  });
}

// Has no hook for further fields: a timed type that gains authored fields of its own needs a
// different loader, or they stay unread.
template <typename T>
void Timed(Engine::ComponentRegistry& components, const Engine::ITime& time, const char* name) {
  components.RegisterFactory(
      name, [&time] { return std::make_unique<T>(time); },
      [](Engine::Component& c, const Engine::FieldReader& fields) { BaseState::Fields().Read(static_cast<T&>(c), fields); });
}

// The block is optional, and without it the state's settings keep their defaults.
// InteractPositionSettings names the type before the colons and the state's member after the dot,
// so T must have a member of that name.
template <typename T>
void ReadStands(T& state, const Engine::FieldReader& fields) {
  if (fields.Has("InteractPositionSettings"))
    InteractPositionSettings::Fields().Read(state.InteractPositionSettings, fields.Nested("InteractPositionSettings"));
}

// Takes the common base of the dropped-worker states, so one function serves both. A level without
// the block leaves the defaults in place.
void ReadDrop(DroppableBaseState& state, const Engine::FieldReader& fields) {
  if (fields.Has("DroppableSettings"))
    Entities::Settings::DroppableSettings::Fields().Read(state.DroppableSettings, fields.Nested("DroppableSettings"));
}

}  // namespace

void RegisterPipelineStates(Engine::ComponentRegistry& components, const Engine::ITime& time) {
  Timed<ProducingProviderState>(components, time, "ProducingProviderState");
  Timed<ResourceWithWorkerProviderState>(components, time, "ResourceWithWorkerProviderState");
  // ReadStands runs after the base's fields, as Plain's `more`; the big-object site below reads
  // its block the same way.
  Plain<SeveralWorkerState>(components, "SeveralWorkerState", ReadStands<SeveralWorkerState>);
  Plain<BigObjectState>(components, "BigObjectState", ReadStands<BigObjectState>);
  Plain<TotemState>(components, "TotemState", [](TotemState& totem, const Engine::FieldReader& fields) {
    using Game::Managers::TotemManager::ETotemType;
    // The authored words are matched to the enum through this list, so a new totem type needs an
    // entry here as well. A field left out keeps the present TotemType.
    totem.TotemType = fields.Enum("TotemType", totem.TotemType, {{"Speed", ETotemType::Speed}, {"Interact", ETotemType::Interact}});
  });
  Plain<WorkerBuildingState>(components, "WorkerBuildingState");
  Plain<DinosaurHungryState>(components, "DinosaurHungryState");
  Plain<DroppableProducingProviderState>(components, "DroppableProducingProviderState",
                                         [](DroppableProducingProviderState& s, const Engine::FieldReader& f) { ReadDrop(s, f); });
  Plain<HiddenDroppableProviderState>(components, "HiddenDroppableProviderState",
                                      [](HiddenDroppableProviderState& s, const Engine::FieldReader& f) { ReadDrop(s, f); });
  Plain<ResourceIncreamentProviderState>(components, "ResourceIncreamentProviderState");
  // A building and not a state, so it goes round Plain, which would read BaseState's table. It
  // reads the map entity's and the controller's tables and then its own.
  components.Register<DroppableProducingBuilding>(
      "DroppableProducingBuilding", [](DroppableProducingBuilding& building, const Engine::FieldReader& fields) {
        Entities::MapEntity::Fields().Read(building, fields);
        Entities::Interactable::StateController::Fields().Read(building, fields);
        DroppableProducingBuilding::Fields().Read(building, fields);
      });
}

}  // namespace Game
