/*
 * Builds JSON templates, instantiates them in a running test level and records chosen signals as
 * lines of text. A test makes an ObstacleWorld, places objects by named waypoints, advances the
 * level in fixed frames, then compares the journal from Take or looks into a stage through
 * StateOf. The level is entered before anything subscribes, because the bus is resolved from the
 * level's scope. Lookups throw std::logic_error when a name, component or stage kind is absent, so
 * a wrong setup stops the test at its cause.
 */
#pragma once
// The bare test level played headless with its real level scope (graph, tasks, workers, stock, depth
// sorter, game state, pause), and obstacles made in it from templates written here, each composed
// by its own scope as a level's objects are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "states/BaseState/BaseState.h"
#include "tests/rules/LevelWorld.h"
#include "tests/rules/TestLevels.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"
#include "workers/tasks/TaskManager.h"

namespace ObstacleTest {

using Game::Entities::Interactable::StateController;
using Journal = std::vector<std::string>;
using nlohmann::json;

// Game seconds per frame. Options gives it to the level and Seconds divides by it, so the two must
// share this constant: at 0.05, one second is 20 frames.
inline constexpr double FrameDelta = 0.05;

inline RulesTest::LevelWorldOptions Options() {
  RulesTest::LevelWorldOptions options;
  options.FrameDelta = FrameDelta;
  return options;
}

// One stage of a template: its state class, its fields, and the children under it.
inline json Stage(const std::string& name, const std::string& type, json fields = json::object(),
                  json children = json::array()) {
  // A brace list whose items are all pairs starting with a string becomes a JSON object, any other
  // an array; the extra braces around type and fields therefore make components an array of one.
  return {{"name", name}, {"components", {{{"type", type}, {"fields", std::move(fields)}}}}, {"children", children}};
}

// A template: the controller class with its fields, its stages, and the installer that composes it.
inline json Template(const std::string& name, const std::string& controller, json fields, json stages,
                     const std::string& installer = "InteractableInstaller") {
  // Place reads root.name from this shape, and installers must stay an array even for the single
  // name given here.
  return {{"root",
           {{"name", name},
            {"context", {{"installers", {installer}}}},
            {"components", {{{"type", controller}, {"fields", std::move(fields)}}}},
            {"children", std::move(stages)}}}};
}

class ObstacleWorld {
 public:
  explicit ObstacleWorld(bool startGameplay = true) {
    if (startGameplay)
      world.EnterGameplay(TestLevels::Bare);
    else
      world.EnterLevel(TestLevels::Bare);
    // A failed ASSERT inside the world's entry only returns from that function, so it is checked
    // here; otherwise Listen would ask for the bus of a level that may not have been entered.
    if (testing::Test::HasFatalFailure()) return;
    Listen();
  }

  Engine::Engine& Runtime() { return *world.Game->engine; }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = Runtime().GetWorld().FindByName(name);
    if (!object) throw std::logic_error("the bare level has no object " + name);
    return *object;
  }
  Game::Managers::PathService::WayPoint& Point(const std::string& name) {
    // Callers pass the name without its prefix: "3" looks for WayPoint_3. A missing object throws
    // in Object, a missing component just below.
    auto* point = Object("WayPoint_" + name).Get<Game::Managers::PathService::WayPoint>();
    if (!point) throw std::logic_error("the bare level has no waypoint " + name);
    return *point;
  }
  // An object of `prefab` by the waypoint `wayPoint`, composed by its own scope; its controller.
  template <typename T = StateController>
  T& Place(const json& prefab, const std::string& wayPoint, Engine::Vec3 offset = {}) {
    // The const operator[] needs both keys to exist, as they do in what Template returns. A root
    // named Stone is parsed under the path tests/Stone.
    const auto data = Engine::ParsePrefabData(prefab, "tests/" + prefab["root"]["name"].get<std::string>());
    auto& object = Runtime().Builder().Instantiate(data, &Object("Level"), Point(wayPoint).GetGameObject().Position() + offset);
    auto* controller = object.Get<T>();
    if (!controller) throw std::logic_error("the template was not built");
    return *controller;
  }
  // The shipped worker house, with `workers` workers (one by default), on the level's house: the
  // workers' home.
  void PlaceWorkerHouse(int workers = 1) {
    const auto text = Runtime().PackagedData().ReadText("prefabs/objects/WorkerHouse.json");
    if (!text) throw std::logic_error("no worker house template in the packaged data");
    json house = json::parse(*text);
    // The fields are changed in the JSON before it is parsed into prefab data, so the house is
    // built with them from the start.
    for (auto& component : house["root"]["components"])
      if (component["type"] == "WorkerBuilding") {
        component["fields"]["StartState"] = workers;
        component["fields"]["GoalTag"] = "Shelter";
      }
    const auto prefab = Engine::ParsePrefabData(house, "prefabs/objects/WorkerHouse.json");
    Runtime().Builder().Instantiate(prefab, &Object("Level"), Object("House").Position());
    world.Step();
  }
  template <typename T>
  T& StateOf(StateController& controller, int index) {
    // A negative index turns into a huge size_t, so at() throws std::out_of_range for it just as
    // for one past the last stage.
    auto* state = dynamic_cast<T*>(controller.States.at(static_cast<size_t>(index)));
    if (!state) throw std::logic_error("that stage is of another kind");
    return *state;
  }
  // A watch on the controller's object: once it reads gone, the controller must not be touched.
  static Engine::Handle<Engine::GameObject> Watch(StateController& controller) {
    // Take the handle while the controller is still alive, since its object is asked for here.
    return Engine::Handle<Engine::GameObject>(&controller.GetSceneObject());
  }
  static bool Gone(const Engine::Handle<Engine::GameObject>& watched) { return !watched.IsAlive(); }
  bool Attached(const std::string& wayPoint, const StateController& controller) {
    return Point(wayPoint).HasSceneObject(const_cast<StateController&>(controller).GetSceneObject());
  }
  Game::Managers::TaskManager::TaskManager& Tasks() { return world.InLevel<Game::Managers::TaskManager::TaskManager>(); }
  Game::Managers::GameManager::GamePauseManager& Pause() {
    return world.App<Game::Managers::GameManager::GamePauseManager>();
  }
  DI::SignalBus& Bus() { return world.InLevel<DI::SignalBus>(); }
  // Rounded, not truncated: 0.15 / 0.05 comes out just under 3 in doubles and a plain cast would
  // run 2 frames. Less than half a frame, such as 0.02, runs none.
  void Seconds(double seconds) { world.Step(static_cast<int>(std::lround(seconds / FrameDelta))); }
  void Frame(int frames = 1) { world.Step(frames); }
  // What the bars, the hammer and the frost heard since the last call, in order.
  Journal Take() {
    Journal out = std::move(Notes);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly; a second call
    // straight after the first returns an empty journal.
    Notes.clear();
    return out;
  }
  // The errors logged since the world was made.
  std::vector<std::string> Errors() {
    // Unlike Take, this consumes nothing: each call goes through the whole log again and repeats
    // earlier errors.
    std::vector<std::string> errors;
    for (const auto& entry : world.Game->Log->Entries())
      if (entry.Level == Engine::LogLevel::Error) errors.push_back(entry.Text);
    return errors;
  }

  RulesTest::LevelWorld world{Options()};
  Journal Notes;

 private:
  template <typename S, typename F>
  void On(F&& describe) {
    // A signal the level does not declare is skipped, so its lines are simply absent from the
    // journal.
    if (!Bus().IsDeclared<S>()) return;
    // The text is made when the signal arrives, so the journal holds no pointer to an object that
    // may be gone by the time a test reads it. The captured this ties the subscription to this
    // ObstacleWorld's address.
    _subscriptions.push_back(Bus().Subscribe<S>([this, describe](const S& s) { Notes.push_back(describe(s)); }));
  }
  static std::string NameOf(const Engine::GameObject* object) { return object ? object->Name() : "-"; }
  void Listen() {
    namespace TB = Game::UI::TapableBar::Signals;
    namespace CB = Game::UI::CooldownBar::Signals;
    namespace RB = Game::UI::RestoreableBar::Signals;
    On<TB::TapableBarStartedSignal>(
        [](const auto& s) { return fmt::format("tap start {} {:g}", NameOf(s.ManyInteractState->GetGameObject()), s.Value); });
    On<TB::TapableBarUpdatedSignal>(
        [](const auto& s) { return fmt::format("tap {} {:.2f}", NameOf(s.ManyInteractState->GetGameObject()), s.Value); });
    On<TB::TapableBarStopedSignal>([](const auto& s) { return "tap stop " + NameOf(s.ManyInteractState->GetGameObject()); });
    // Time has two decimals and the maximum its shortest form: 1.5 of 3 on Stone reads "cooldown
    // start Stone 1.50/3".
    On<CB::CooldownStartSignal>([](const auto& s) {
      return fmt::format("cooldown start {} {:.2f}/{:g}", NameOf(s.State->GetGameObject()), s.Time, s.MaxTime);
    });
    On<CB::CooldownStopSignal>([](const auto& s) { return "cooldown stop " + NameOf(s.State->GetGameObject()); });
    On<RB::RestoreableStartRestoreSignal>([](const auto& s) {
      return fmt::format("restore start {} {:g}/{:g} x{:g}", NameOf(s.RestoreableState->GetGameObject()), s.CurrentValue,
                         s.MaxValue, s.Multiplier);
    });
    On<RB::RestoreableStopRestoreSignal>(
        [](const auto& s) { return "restore stop " + NameOf(s.RestoreableState->GetGameObject()); });
    On<RB::RestoreableSpeedChangedSignal>([](const auto& s) {
      return fmt::format("restore speed {} x{:g}", NameOf(s.RestoreableState->GetGameObject()), s.Value);
    });
    On<Game::Managers::BonusManager::Signals::UpdateBonusSignal>([](const auto&) { return std::string("hammer update"); });
    // The point may be null here, which is written as "-".
    On<Game::Entities::Interactable::Signals::FrozenStateChangedSignal>([](const auto& s) {
      return fmt::format("frozen {} {}", s.Point ? NameOf(&s.Point->GetGameObject()) : "-", s.Flag);
    });
  }
  // Declared after world and Notes, hence destroyed before them: the handlers write into Notes and
  // belong to the level's bus.
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace ObstacleTest
