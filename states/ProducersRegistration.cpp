/*
 * Fills the component registry with producer states, taps, resource buildings and demo parts, adds
 * two installers, and calls the obstacle and pipeline registrations on the way. RegisterWith
 * covers the types whose constructors need the clock or the object builder, and ReadState and
 * ReadSpot load their fields. The resource buildings get a factory of their own, which also hands
 * each one a shared access object for its stages. Factories keep pointers to the clock and the
 * builder, so both must outlive them.
 */
#include "states/ProducersRegistration.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "objects/Interactable/StateController.h"
#include "objects/ResourceBuilding/ProducingBuilding.h"
#include "objects/ResourceBuilding/ResourceBuilding.h"
#include "objects/ResourceBuilding/ResourceBuildingWithWorker.h"
#include "objects/ResourceTap/ResourceTap.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "states/BuildingStateAccess/BaseStateAccess.h"
#include "states/BuildingStateAccess/BuildingStateAccessInstaller.h"
#include "states/EnemySpawnState/EnemySpawnState.h"
#include "states/ObstacleStatesRegistration.h"
#include "states/PipelineStatesRegistration.h"
#include "states/GoalProviderState/GoalProviderState.h"
#include "states/HandSpawnState/HandSpawnState.h"
#include "states/ResourceDroppableProviderState/ResourceDroppableProviderState.h"
#include "states/ResourceProviderState/ResourceProviderState.h"
#include "states/ResourceTapProviderState/ResourceTapProviderState.h"
#include "states/ResourceTapState/ResourceTapState.h"
#include "states/demo/DemoQuickRecovery.h"
#include "states/demo/DemoSelfCollect.h"
#include "states/demo/ObjectsDemoInstaller.h"

namespace Game {

namespace {

using namespace Entities::Interactable::States;
using Entities::Settings::ResourceDropSettings;

// Takes the state by its base type, so fields that a derived type adds are not read here.
void ReadState(BaseState& state, const Engine::FieldReader& fields) { BaseState::Fields().Read(state, fields); }

// Reads the base's fields and then the optional drop settings; without that block the spot keeps
// its defaults. A template, because it also serves ResourceDroppableProviderState under its own
// type.
template <typename T>
void ReadSpot(T& spot, const Engine::FieldReader& fields) {
  ReadState(spot, fields);
  if (fields.Has("ResourceDropSettings"))
    ResourceDropSettings::Fields().Read(spot.ResourceDropSettings, fields.Nested("ResourceDropSettings"));
}

// Registers T with a factory that passes `args` to its constructor at each build. Only their
// addresses are kept: given `time, builder`, the tuple holds two pointers, and each build calls
// make_unique<T>(time, builder) on the original objects. Passing a local variable here would leave
// a dangling pointer behind.
template <typename T, typename... Args>
void RegisterWith(Engine::ComponentRegistry& components, const char* name,
                  std::function<void(Engine::Component&, const Engine::FieldReader&)> load, Args&... args) {
  components.RegisterFactory(
      name,
      [refs = std::tuple<Args*...>(&args...)] {
        return std::apply([](Args*... given) { return std::make_unique<T>(*given...); }, refs);
      },
      std::move(load));
}

}  // namespace

void RegisterProducerStates(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                            const Engine::ITime& time, Engine::ObjectBuilder& builder) {
  // Good for any type derived from BaseState, but it reads the base's fields alone.
  auto state = [](Engine::Component& c, const Engine::FieldReader& f) { ReadState(static_cast<BaseState&>(c), f); };
  // The cast is unchecked, so this loader fits only ResourceTapProviderState and types derived
  // from it, as the enemy and hand spawn states have to be.
  auto spot = [](Engine::Component& c, const Engine::FieldReader& f) {
    ReadSpot(static_cast<ResourceTapProviderState&>(c), f);
  };
  RegisterWith<ResourceProviderState>(components, "ResourceProviderState", state, time);
  RegisterObstacleStates(components, time);
  RegisterPipelineStates(components, time);
  RegisterWith<ResourceTapProviderState>(components, "ResourceTapProviderState", spot, time, builder);
  // Loaded as its own type instead of through `spot`, whose cast is to ResourceTapProviderState.
  RegisterWith<ResourceDroppableProviderState>(
      components, "ResourceDroppableProviderState",
      [](Engine::Component& c, const Engine::FieldReader& f) { ReadSpot(static_cast<ResourceDroppableProviderState&>(c), f); },
      time, builder);
  RegisterWith<EnemySpawnState>(components, "EnemySpawnState", spot, time, builder);
  RegisterWith<HandSpawnState>(components, "HandSpawnState", spot, time, builder);
  components.Register<GoalProviderState>("GoalProviderState", [](GoalProviderState& goal, const Engine::FieldReader& f) {
    ReadState(goal, f);
    // Emptied first, so that loading twice replaces the list instead of doubling it.
    goal.Environments.clear();
    for (Engine::GameObject* object : f.ObjectRefs("Environments"))
      goal.Environments.push_back(Engine::Handle<Engine::GameObject>(object));
  });
  components.Register<ResourceTapState>("ResourceTapState",
                                        [](ResourceTapState& tap, const Engine::FieldReader& f) { ReadState(tap, f); });
  components.Register<ResourceAttachTapState>(
      "ResourceAttachTapState", [](ResourceAttachTapState& tap, const Engine::FieldReader& f) { ReadState(tap, f); });
  // An entity with a stage controller and not a state, hence these two tables in place of
  // BaseState's.
  components.Register<Entities::Interactable::ResourceTap>(
      "ResourceTap", [](Entities::Interactable::ResourceTap& tap, const Engine::FieldReader& f) {
        Entities::MapEntity::Fields().Read(tap, f);
        Entities::Interactable::StateController::Fields().Read(tap, f);
      });

  // The resource buildings set their stages' flags and read their producers' clocks.
  static const Entities::Interactable::States::BaseStateAccess buildingStates;
  // Returns the factory and the loader for one building type. The argument is a null pointer that
  // is never followed: it only carries the type, which T recovers by removing the pointer.
  auto building = [](auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    return std::pair{[] {
                       auto made = std::make_unique<T>();
                       // buildingStates is static, so its address stays valid after this function
                       // returns, and the lambda can use it without a capture. All buildings made
                       // here share the one object.
                       made->SetStateAccess(&buildingStates);
                       // Moves ownership to a pointer to the base, so the factories for all three
                       // types return the same type.
                       return std::unique_ptr<Engine::Component>(std::move(made));
                     },
                     [](Engine::Component& c, const Engine::FieldReader& f) {
                       auto& b = static_cast<T&>(c);
                       Entities::MapEntity::Fields().Read(b, f);
                       Entities::Interactable::StateController::Fields().Read(b, f);
                       // ResourceBuilding's table is read for all three types, so T must be
                       // ResourceBuilding or derived from it. Fields that a derived building adds
                       // would need a further read here.
                       Entities::Interactable::ResourceBuilding::Fields().Read(b, f);
                     }};
  };
  auto [resourceMake, resourceLoad] = building(static_cast<Entities::Interactable::ResourceBuilding*>(nullptr));
  components.RegisterFactory("ResourceBuilding", resourceMake, resourceLoad);
  auto [producingMake, producingLoad] = building(static_cast<Entities::Interactable::ProducingBuilding*>(nullptr));
  components.RegisterFactory("ProducingBuilding", producingMake, producingLoad);
  auto [withWorkerMake, withWorkerLoad] =
      building(static_cast<Entities::Interactable::ResourceBuildingWithWorker*>(nullptr));
  components.RegisterFactory("ResourceBuildingWithWorker", withWorkerMake, withWorkerLoad);

  // The worker houses and the geyser take their view of the stages from their scope.
  installers.Register<Entities::Interactable::States::BuildingStateAccessInstaller>("BuildingStateAccessInstaller");
  installers.Register<ObjectsDemoInstaller>("ObjectsDemoInstaller");
  // Reads AfterSeconds alone, without BaseState's fields, and keeps the member's default when the
  // level gives none. The clock reaches it through RegisterWith.
  RegisterWith<DemoSelfCollect>(
      components, "DemoSelfCollect",
      [](Engine::Component& c, const Engine::FieldReader& f) {
        auto& collect = static_cast<DemoSelfCollect&>(c);
        collect.AfterSeconds = f.Float("AfterSeconds", collect.AfterSeconds);
      },
      time);
  // Needs no constructor argument, so plain registration is enough; Rate keeps its default when
  // not authored.
  components.Register<DemoQuickRecovery>("DemoQuickRecovery", [](DemoQuickRecovery& mark, const Engine::FieldReader& f) {
    mark.Rate = f.Float("Rate", mark.Rate);
  });
}

}  // namespace Game
