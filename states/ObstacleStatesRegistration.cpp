/*
 * Enters a group of obstacle states in the component registry, each under its authored name with a
 * loader for its fields. States built from the frame clock go through RegisterTimed, and those
 * that need no clock and have only the base's fields to read go through RegisterPlain. A state's
 * loader reads BaseState's fields first and its own afterwards. The timed factories keep a
 * reference to the clock, so it must outlive them.
 */
#include "states/ObstacleStatesRegistration.h"

#include <functional>
#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/skeleton/SkeletalView.h"
#include "states/CooldownState/CooldownState.h"
#include "states/EnemyMovingState/EnemyMovingState.h"
#include "states/ManyInteractState/ManyInteractState.h"
#include "states/ManyTapState/ManyTapState.h"
#include "states/MapTriggerState/MapTriggerState.h"
#include "states/MoleState/MoleState.h"
#include "states/RespawnedState/RespawnedForwardStateController.h"
#include "states/RespawnedState/RespawnedState.h"
#include "states/RestoreableState/SpellRestoreableState.h"
#include "states/RestoreableState/SwitchRestoreableState.h"

namespace Game {

namespace {

using namespace Entities::Interactable::States;

// A state made with the frame clock, its fields read as the base's and then by `more`.
template <typename T>
void RegisterTimed(Engine::ComponentRegistry& components, const Engine::ITime& time, const char* name,
                   std::function<void(T&, const Engine::FieldReader&)> more = {}) {
  // The capture refers to the clock itself and not to a copy, so the factory still works after
  // registration has returned. `more` is copied into the loader for the same reason.
  components.RegisterFactory(
      name, [&time] { return std::make_unique<T>(time); },
      [more](Engine::Component& c, const Engine::FieldReader& fields) {
        // The cast holds because the factory under this same name makes a T.
        auto& state = static_cast<T&>(c);
        BaseState::Fields().Read(state, fields);
        // `more` is empty for types without extra fields, and calling an empty std::function
        // throws.
        if (more) more(state, fields);
      });
}

// Goes through Register, which is given no factory, so there is no place here to pass a
// constructor argument such as the clock.
template <typename T>
void RegisterPlain(Engine::ComponentRegistry& components, const char* name) {
  components.Register<T>(name, [](T& state, const Engine::FieldReader& fields) { BaseState::Fields().Read(state, fields); });
}

// The restorable's own field: its working animation, a skeleton on one of its children.
void ReadRestoreable(RestoreableState& state, const Engine::FieldReader& fields) {
  // Also used for the spell, switch and time variants, which are passed in as their base type.
  state.WorkingAnimation = fields.ComponentRef<Skeleton::SkeletalView>("WorkingAnimation");
}

// Keeps the order and the count, null entries included: MapTriggerState::Construct looks for an
// empty handle to refuse the object, so dropping nulls here would hide the mistake.
std::vector<Engine::Handle<Engine::GameObject>> Handles(const std::vector<Engine::GameObject*>& objects) {
  std::vector<Engine::Handle<Engine::GameObject>> handles;
  for (Engine::GameObject* object : objects) handles.emplace_back(object);
  return handles;
}

}  // namespace

void RegisterObstacleStates(Engine::ComponentRegistry& components, const Engine::ITime& time) {
  // The member's present value is handed in as the default, so a level that leaves the field out
  // keeps IsCooldown true.
  RegisterTimed<ManyTapState>(components, time, "ManyTapState",
                              [](ManyTapState& s, const Engine::FieldReader& f) { s.IsCooldown = f.Bool("IsCooldown", s.IsCooldown); });
  // Reads no IsCooldown, so a meteor keeps the true that its constructor sets.
  RegisterTimed<MeteorState>(components, time, "MeteorState");
  RegisterTimed<MoleState>(components, time, "MoleState");
  RegisterPlain<ManyInteractState>(components, "ManyInteractState");
  RegisterPlain<RespawnedState>(components, "RespawnedState");
  // Registered directly because its loader turns object references into handles. ZoneShowTime
  // stays at 2 seconds unless authored.
  components.Register<MapTriggerState>("MapTriggerState", [](MapTriggerState& s, const Engine::FieldReader& f) {
    BaseState::Fields().Read(s, f);
    s.HiddenZones = Handles(f.ObjectRefs("HiddenZones"));
    s.ObjectsInHiddenZone = Handles(f.ObjectRefs("ObjectsInHiddenZone"));
    s.ZoneShowTime = f.Float("ZoneShowTime", s.ZoneShowTime);
  });
  // RegisterTimed has already read the base's table, so only the state's own table is read here;
  // CooldownState below works the same way.
  RegisterTimed<EnemyMovingState>(components, time, "EnemyMovingState",
                                  [](EnemyMovingState& s, const Engine::FieldReader& f) { EnemyMovingState::Fields().Read(s, f); });
  RegisterTimed<CooldownState>(components, time, "CooldownState",
                               [](CooldownState& s, const Engine::FieldReader& f) { CooldownState::Fields().Read(s, f); });
  RegisterTimed<RestoreableState>(components, time, "RestoreableState", ReadRestoreable);
  RegisterTimed<SpellRestoreableState>(components, time, "SpellRestoreableState",
                                       [](SpellRestoreableState& s, const Engine::FieldReader& f) { ReadRestoreable(s, f); });
  RegisterTimed<SwitchRestoreableState>(components, time, "SwitchRestoreableState",
                                        [](SwitchRestoreableState& s, const Engine::FieldReader& f) { ReadRestoreable(s, f); });
  RegisterTimed<TimeRestoreableState>(components, time, "TimeRestoreableState",
                                      [](TimeRestoreableState& s, const Engine::FieldReader& f) {
                                        ReadRestoreable(s, f);
                                        // The authored key lacks the member's Name ending, so
                                        // renaming one must not be carried over to the other. The
                                        // value is read as a string, not as a settings object.
                                        s.EasyDifficultBalanceSettingsName = f.String("EasyDifficultBalanceSettings");
                                      });
  using Entities::Interactable::RespawnedForwardStateController;
  // A controller and not a state, so BaseState's table has no part here. The three tables are read
  // one after another, and leaving one out would leave its fields at their defaults.
  components.Register<RespawnedForwardStateController>(
      "RespawnedForwardStateController", [](RespawnedForwardStateController& c, const Engine::FieldReader& f) {
        Entities::MapEntity::Fields().Read(c, f);
        Entities::Interactable::StateController::Fields().Read(c, f);
        Entities::Interactable::ForwardStateController::Fields().Read(c, f);
      });
}

}  // namespace Game
