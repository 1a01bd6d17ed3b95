/*
 * Tests how an interactable object is put together from its controller and child states, and how a
 * broken one is refused, both at run time and at content build time. The run-time tests build a
 * real object under the level, give it a child container through ObjectScope and run the installer
 * on that container. Bindings come first, then injection, then Initialize, which enters the start
 * state. The build-time test needs no world: it makes scene JSON with Scene and compares the error
 * text thrown by the content check.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/content_builder/InteractableObjectsCheck.h"
#include "objects/Interactable/InteractableInstaller.h"
#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "states/BaseState/BaseState.h"
#include "tests/objects/ObjectWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::AviabilityHandler;
using Game::Entities::Interactable::MaterialAnimator;
using Game::Entities::Interactable::Installers::InteractableInstaller;
using Game::Entities::Interactable::States::BaseState;

// An object's scope built by hand under the level's, as the context system builds it from a template.
struct ObjectScope {
  // Members are initialized in declaration order, and each step needs the one before: the child
  // container is created from Level, and Context is built from the child. Reordering the fields
  // would read an unset member.
  explicit ObjectScope(ObjectWorld& w, Engine::GameObject& owner)
      : Level(*w.world.Game->contexts->ContainerFor(owner)), Container(Level.CreateChild()),
        Context{*w.world.Game->engine, *w.world.Game->contexts, *Container, {}, &owner} {}
  DI::Container& Level;
  // Owned here, so the object's bindings end with this struct, while Level is a reference to a
  // container that must outlive it.
  std::unique_ptr<DI::Container> Container;
  Context::InstallContext Context;
};

TEST(InteractableInstaller, ComposesTheObjectsScopeAroundItsStatesInHierarchyOrder) {
  ObjectWorld w;
  auto& world = w.world.Game->engine->GetWorld();
  auto& root = world.Create("Rock", world.FindByName("Level"));
  // Standing exactly on Road_1 is what lets the last check expect that waypoint for the object.
  root.SetPosition(w.Point("Road_1").GetGameObject().Position());
  auto& first = world.Create("Rock_0", &root);
  first.SetActive(false);  // an inactive state is still one of the object's
  auto& s0 = first.Add<BaseState>();
  auto& s1 = world.Create("Rock_1", &root).Add<BaseState>();
  auto& controller = root.Add<StateController>();
  // Set before the installer runs, because the installer checks it against the number of states.
  // Index 1 picks s1, so the test can tell a start state that was honoured from the default first
  // one.
  controller.StartState = 1;
  ObjectScope scope(w, root);
  InteractableInstaller installer(scope.Context, *w.world.Game->tweens);
  installer.InstallBindings(*scope.Container);

  // The order matters as much as the content, since StartState is an index into this list: s0 is 0
  // and s1 is 1, even though s0's object is inactive.
  EXPECT_EQ(installer.ResolveStates(), (std::vector<IState*>{&s0, &s1}));
  EXPECT_EQ(&scope.Container->Resolve<StateController>(), &controller);
  EXPECT_EQ(&scope.Container->Resolve<Game::Managers::TaskManager::ITaskTarget>(), &controller);
  EXPECT_NE(scope.Container->TryResolve<AviabilityHandler>(), nullptr);
  EXPECT_NE(scope.Container->TryResolve<MaterialAnimator>(), nullptr);
  // The object's bus is its own: its signals stay on it.
  auto& bus = scope.Container->Resolve<DI::SignalBus>();
  EXPECT_NE(&bus, &w.Bus());
  EXPECT_TRUE(bus.IsDeclared<ObjectSignals::StateChangedSignal>());
  EXPECT_FALSE(w.Bus().IsDeclared<ObjectSignals::StateChangedSignal>());

  // This scope was built by hand, so the test injects the components itself. It has to happen
  // after the bindings exist and before Initialize, which enters a state that already uses its
  // services.
  for (Engine::Component* component : {static_cast<Engine::Component*>(&controller), static_cast<Engine::Component*>(&s0),
                                       static_cast<Engine::Component*>(&s1)})
    w.world.Game->contexts->Inject(*component, *scope.Container);
  // Subscribed before Initialize so that the signal fired on entering the start state is counted.
  // The expected total of 1 also shows that no other state was entered on the way.
  int changes = 0;
  auto sub = bus.Subscribe<ObjectSignals::StateChangedSignal>([&] { ++changes; });
  scope.Container->Initialize();
  EXPECT_EQ(controller.GetCurrentState(), &s1);
  EXPECT_TRUE(s1.GetGameObject()->ActiveSelf());
  EXPECT_FALSE(s0.GetGameObject()->ActiveSelf());
  EXPECT_EQ(changes, 1);
  // The states took the object's services: entering attached the object to its waypoint.
  EXPECT_EQ(w.Graph().GetWayPoint(root), &w.Point("Road_1"));
}

// Both refusals share one outcome: an error naming the object, a destroy request and no controller
// bound in the object's scope.
TEST(InteractableInstaller, AnObjectWithoutStatesOrWithAStartStateOutsideThemIsNotBuilt) {
  struct Case {
    const char* Label;
    int States;
    int StartState;
    const char* Error;
  };
  // With 2 states the valid indices are 0 and 1, so a StartState of 2 is the nearest value past
  // the end. With no states even 0 has nothing to point to.
  for (const Case& c : {Case{"no states", 0, 0, "the object Level/Rock has no states; it is not built"},
                        Case{"start outside", 2, 2,
                             "the object Level/Rock field \"StartState\": 2 is not one of its 2 states; it is not built"}}) {
    SCOPED_TRACE(c.Label);
    ObjectWorld w;
    auto& world = w.world.Game->engine->GetWorld();
    auto& root = world.Create("Rock", world.FindByName("Level"));
    for (int i = 0; i < c.States; ++i) world.Create("Rock_" + std::to_string(i), &root).Add<BaseState>();
    root.Add<StateController>().StartState = c.StartState;
    ObjectScope scope(w, root);
    InteractableInstaller installer(scope.Context, *w.world.Game->tweens);
    installer.InstallBindings(*scope.Container);
    EXPECT_TRUE(w.world.Game->Log->Contains(Engine::LogLevel::Error, std::string("InteractableInstaller: ") + c.Error));
    // At this point the object is only marked; it leaves the world during the frame run below,
    // after which root must not be used.
    EXPECT_TRUE(root.IsDestroyRequested());
    // Asks for a local binding, so one inherited from the level's container would not count.
    EXPECT_FALSE(scope.Container->HasLocalBinding<StateController>());
    // The level goes on.
    w.Frame();
    EXPECT_EQ(world.FindByName("Rock"), nullptr);
  }
}

// Rock, a `controller` with `objectFields`, one child stage per entry of `states`; `more`
// components beside the controller.
nlohmann::json Scene(nlohmann::json objectFields, nlohmann::json states, const char* controller = "StateController",
                     nlohmann::json more = nlohmann::json::array()) {
  // The extra brace level makes this an array holding one object, which the push_back below relies
  // on.
  nlohmann::json components = {{{"type", controller}, {"fields", objectFields}}};
  for (auto& component : more) components.push_back(component);
  // The children start as an explicit empty array, so an object without states still has the key.
  nlohmann::json object = {{"name", "Rock"}, {"components", components}, {"children", nlohmann::json::array()}};
  int i = 0;
  for (auto& fields : states)
    object["children"].push_back({{"name", "Stage_" + std::to_string(i++)},
                                  {"components", {{{"type", "BaseState"}, {"fields", fields}}}}});
  // Wrapping the object in Level gives the path Level/Rock that the expected errors begin with,
  // and the stages become Level/Rock/Stage_0, Stage_1 and so on.
  return {{"objects", {{{"name", "Level"}, {"children", {object}}}}}};
}

TEST(InteractableInstaller, TheContentBuilderRefusesBrokenObjectsByFileObjectAndField) {
  // The one balance asset the check is told about; any other name in a state's fields must be
  // refused.
  const std::set<std::string> assets = {"obstacles.bush"};
  const nlohmann::json bush = {{"BalanceSettings", "obstacles.bush"}};
  struct Case {
    const char* Label;
    nlohmann::json Scene;
    std::string Error;  // empty: accepted
  };
  // Each broken case has a single fault, so the error can be tied to it. Start indices run from 0
  // to the number of states minus one: 1 of 2 passes, while 2 of 2, 3 of 2 and -1 of 1 fail.
  const std::vector<Case> cases = {
      {"a well-formed object", Scene({{"StartState", 1}}, {bush, nlohmann::json::object()}), ""},
      {"no states", Scene(nlohmann::json::object(), nlohmann::json::array()),
       "level_3.json: Level/Rock field \"components\": the StateController has no states"},
      {"start past the states", Scene({{"StartState", 2}}, {bush, bush}),
       "level_3.json: Level/Rock field \"StartState\": 2 is not the index of one of its 2 states"},
      {"a negative start", Scene({{"StartState", -1}}, {bush}),
       "level_3.json: Level/Rock field \"StartState\": -1 is not the index of one of its 1 states"},
      {"a missing balance asset", Scene(nlohmann::json::object(), {bush, {{"BalanceSettings", "obstacles.rock"}}}),
       "level_3.json: Level/Rock/Stage_1 field \"BalanceSettings\": no balance asset \"obstacles.rock\" in "
       "content/balance"},
      // The controllers derived from the facade, whatever their names, as the registry has them.
      {"a tree without states", Scene(nlohmann::json::object(), nlohmann::json::array(), "ResourceBuilding"),
       "level_3.json: Level/Rock field \"components\": the ResourceBuilding has no states"},
      {"a farm without states", Scene(nlohmann::json::object(), nlohmann::json::array(), "ProducingBuildingStateController"),
       "level_3.json: Level/Rock field \"components\": the ProducingBuildingStateController has no states"},
      {"a house starting past its stages", Scene({{"StartState", 3}}, {bush, bush}, "WorkerBuilding"),
       "level_3.json: Level/Rock field \"StartState\": 3 is not the index of one of its 2 states"},
      {"a stall with an unknown balance asset",
       Scene(nlohmann::json::object(), {{{"BalanceSettings", "stalls.nope"}}}, "TraderStateController"),
       "level_3.json: Level/Rock/Stage_0 field \"BalanceSettings\": no balance asset \"stalls.nope\""},
      {"a collectable without states", Scene(nlohmann::json::object(), nlohmann::json::array(), "ResourceTap"),
       "level_3.json: Level/Rock field \"components\": the ResourceTap has no states"},
      {"a geyser starting before its stages", Scene({{"StartState", -2}}, {bush}, "Geyser"),
       "level_3.json: Level/Rock field \"StartState\": -2 is not the index of one of its 1 states"},
      {"an unknown state machine",
       Scene(nlohmann::json::object(), {bush}, "StateController", {{{"type", "Fsm"}, {"fields", {{"graph", "Nope"}}}}}),
       "level_3.json: Level/Rock field \"graph\": no state machine \"Nope\" in content/fsm"},
      {"a known state machine",
       Scene(nlohmann::json::object(), {bush}, "ResourceBuilding", {{{"type", "Fsm"}, {"fields", {{"graph", "Interactable"}}}}}),
       ""},
      {"a component that is no controller", Scene(nlohmann::json::object(), nlohmann::json::array(), "Foundation"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      // The full path goes in, but the expected messages start with the bare file name. The last
      // argument carries the known balance assets and the known state machine names.
      ContentBuilder::CheckInteractableObjects(c.Scene, "content/levels/pack1/level_3.json", {assets, {"Interactable"}});
      // Reached when nothing was thrown, so it fails for a case that expected an error.
      EXPECT_TRUE(c.Error.empty());
    } catch (const std::runtime_error& e) {
      // Compares just the beginning of the message, so an expected text may stop early, as the
      // stall case does after the asset name.
      EXPECT_EQ(std::string(e.what()).substr(0, c.Error.size()), c.Error) << e.what();
      // Needed because an empty expected text matches a prefix of length 0: without this line, an
      // accepted case that throws would pass unnoticed.
      EXPECT_FALSE(c.Error.empty()) << e.what();
    }
  }
}

}  // namespace
}  // namespace ObjectsTest
