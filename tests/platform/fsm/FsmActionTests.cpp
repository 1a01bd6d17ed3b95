/*
 * Tests how a state machine loaded from JSON runs the actions of its states, reads their
 * parameters and refuses bad graphs. Each test makes its own ActionFixture, which registers two
 * action types, wraps a graph text in a prefab and hands back the Fsm of the object made from it.
 * StepAction reports its callbacks through the global Journal pointer into the fixture's Steps,
 * which Take reads and empties, so only one fixture may be alive at a time. A machine returned by
 * Machine enters no action until the first frame step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/fsm/Fsm.h"
#include "platform/fsm/FsmAction.h"
#include "platform/fsm/FsmGraph.h"
#include "platform/fsm/FsmLibrary.h"
#include "platform/fsm/RegisterComponents.h"
#include "tests/platform/core/EngineFixture.h"

using StateMachine::Fsm;
using StateMachine::FsmAction;
using StateMachine::FsmParams;

namespace {

// What the actions of a test did, in order: "<name>:enter", "<name>:update", "<name>:exit".
std::vector<std::string>* Journal = nullptr;

void Note(const std::string& line) {
  // Null outside a fixture's life, so a step noted then is dropped instead of written to a
  // destroyed vector.
  if (Journal) Journal->push_back(line);
}

// Writes down every step; finishes after `Frames` updates (0: on entry; -1: never), or sends `Event`
// on entry instead.
struct StepAction final : FsmAction {
  std::string Name;
  int Frames = -1;
  std::string Event;
  int _updates = 0;
  static const FsmParams<StepAction>& Params() {
    static const FsmParams<StepAction> params{
        {"Name", &StepAction::Name}, {"Frames", &StepAction::Frames}, {"Event", &StepAction::Event}};
    return params;
  }
  void OnEnter() override {
    Note(Name + ":enter");
    // The same action object is entered again when its state is revisited. Without the reset, an
    // action with Frames 2 would count to 3 on its first update of the second visit and finish one
    // frame early.
    _updates = 0;
    // The event can leave the state before SendEvent returns, so this action's own OnExit may run
    // inside its OnEnter. Nothing here may rely on the state still being active afterwards.
    if (!Event.empty()) Machine().SendEvent(Event);
    else if (Frames == 0) Finish();
  }
  void OnUpdate() override {
    // Noted before Finish, because finishing the last open action leaves the state at once and
    // writes the exit lines.
    Note(Name + ":update");
    // With Frames 0 or -1 the first test fails and the counter stays put. With Frames 2 the
    // updates count 1, then 2, and the second one finishes.
    if (Frames > 0 && ++_updates >= Frames) Finish();
  }
  void OnExit() override { Note(Name + ":exit"); }
};

// The values start at -1 and skip 2, so a name's place in the table in EveryKindAction is not its
// value: Down stands at place 0 but is -1.
enum class Arrow { Down = -1, DownRight = 0, Right = 1, Up = 3 };

// One parameter of every kind an authored action can have.
struct EveryKindAction final : FsmAction {
  // Flag, Count, Time and Message start away from zero and empty, so a default that was kept can
  // be told from a field that was cleared.
  bool Flag = true;
  int Count = 7;
  float Time = 2;
  std::string Message = "none";
  Arrow Pointing = Arrow::DownRight;
  Engine::GameObject* Target = nullptr;
  std::vector<std::string> Keys;
  std::vector<int> Levels;
  std::vector<float> Delays;
  std::vector<Engine::GameObject*> Targets;
  static const FsmParams<EveryKindAction>& Params() {
    // The JSON name of each parameter is paired with the member it fills. An enum also needs its
    // table of value names; a name outside it, such as "Sideways", is refused.
    static const FsmParams<EveryKindAction> params{
        {"Flag", &EveryKindAction::Flag},
        {"Count", &EveryKindAction::Count},
        {"Time", &EveryKindAction::Time},
        {"Message", &EveryKindAction::Message},
        {"Pointing",
         &EveryKindAction::Pointing,
         {{"Down", Arrow::Down}, {"DownRight", Arrow::DownRight}, {"Right", Arrow::Right}, {"Up", Arrow::Up}}},
        {"Target", &EveryKindAction::Target},
        {"Keys", &EveryKindAction::Keys},
        {"Levels", &EveryKindAction::Levels},
        {"Delays", &EveryKindAction::Delays},
        {"Targets", &EveryKindAction::Targets}};
    return params;
  }
};

struct ActionFixture : EngineFixture {
  ActionFixture() {
    // Set before any machine exists, so that no step goes unrecorded.
    Journal = &Steps;
    // A graph can only use action names registered before it is loaded; Machine throws on others.
    Library.Actions().Register<StepAction>("Step");
    Library.Actions().Register<EveryKindAction>("EveryKind");
    StateMachine::RegisterComponents(engine->Registry(), Library, World());
  }
  // This body runs before Steps and then the EngineFixture base are destroyed, so an action
  // exiting during teardown finds a null Journal.
  ~ActionFixture() { Journal = nullptr; }
  // A tutorial object under the level root "Level", running the graph `json`.
  Fsm& Machine(const std::string& json) {
    // The counter gives each call its own graph and prefab names, so a test can build several
    // machines: the first call uses "Graph1" and "prefabs/tutorial1.json".
    const std::string name = "Graph" + std::to_string(++_graphs);
    Data->AddText("fsm/" + name + ".json", json);
    const std::string path = "prefabs/tutorial" + std::to_string(_graphs) + ".json";
    Data->AddText(path, R"({"name": "Tutorial", "components": [{"type": "Fsm", "fields": {"graph": ")" + name + R"("}}]})");
    // Both texts must be in Data by now, since the prefab is read from its path and names the
    // graph. A faulty graph makes Machine throw.
    auto prefab = engine->GetAssets().LoadPrefab(path);
    Engine::GameObject& object = engine->Builder().Instantiate(*prefab, &Level(), std::nullopt);
    return *object.Get<Fsm>();
  }
  Engine::GameObject& Level() {
    // Made on first use and then shared, so objects a test places under the level and the machines
    // made later have the same root, where paths such as "Level/Bush" begin.
    if (!_level) _level = &World().Create("Level");
    return *_level;
  }
  // Steps written since the last call.
  std::vector<std::string> Take() { return std::exchange(Steps, {}); }

  std::vector<std::string> Steps;
  // Initialised from engine, which the base class has already set up by the time members are
  // built.
  StateMachine::FsmLibrary Library{engine->PackagedData()};

 private:
  Engine::GameObject* _level = nullptr;
  int _graphs = 0;
};

}  // namespace

TEST(FsmAction, StepsRunFromTheFirstFrameAndAStateWhoseActionsAllFinishedMovesOnByFinished) {
  ActionFixture f;
  Fsm& fsm = f.Machine(R"({"start": "Show", "states": [
    {"name": "Show", "transitions": [{"event": "FINISHED", "to": "Wait"}],
     "actions": [{"type": "Step", "params": {"Name": "a", "Frames": 2}},
                 {"type": "Step", "params": {"Name": "b", "Frames": 1}}]},
    {"name": "Wait", "transitions": [{"event": "ON_GAME_STARTED", "to": "Show"}],
     "actions": [{"type": "Step", "params": {"Name": "w"}}]}]})");
  // Made with the scene, run from the machine's start.
  EXPECT_TRUE(f.Take().empty());
  EXPECT_EQ(fsm.ActiveStateName(), "Show");
  f.Step();
  // The start runs the entries; the same frame's update follows them.
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"a:enter", "b:enter", "a:update", "b:update"}));
  EXPECT_EQ(fsm.ActiveStateName(), "Show");
  // The state entered in the middle of this update gets no update in the same frame: the journal
  // ends at "w:enter", and the first "w:update" comes with the next step.
  f.Step();
  // b is done and no longer updated; a finishes, the state is left on "FINISHED" at once.
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"a:update", "a:exit", "b:exit", "w:enter"}));
  EXPECT_EQ(fsm.ActiveStateName(), "Wait");
  f.Step(3);
  // An action that never finishes keeps its state until an event leaves it.
  EXPECT_EQ(f.Take(), (std::vector<std::string>(3, "w:update")));
  // Sent from outside a frame, the event still runs the exit and the new entries before SendEvent
  // returns, with no step in between.
  EXPECT_TRUE(fsm.SendEvent("ON_GAME_STARTED"));
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"w:exit", "a:enter", "b:enter"}));
  // Two frames suffice because a counts from zero again. b finishes after the first, but the state
  // waits for a.
  f.Step(2);
  EXPECT_EQ(fsm.ActiveStateName(), "Wait");
}

TEST(FsmAction, AnEventSentFromAStepLeavesTheStateBeforeTheOtherActionsRun) {
  ActionFixture f;
  // Actions are entered in the order written. "late" also gets no exit line, since it was never
  // entered.
  Fsm& fsm = f.Machine(R"({"start": "Check", "states": [
    {"name": "Check", "transitions": [{"event": "GUIDE_TUTORIAL", "to": "Guide"}],
     "actions": [{"type": "Step", "params": {"Name": "check", "Event": "GUIDE_TUTORIAL"}},
                 {"type": "Step", "params": {"Name": "late"}}]},
    {"name": "Guide", "actions": [{"type": "Step", "params": {"Name": "guide", "Frames": 0}}]}]})");
  f.Step();
  // "late" is never entered; the guide's action finishes on entry and, with no way on, stays.
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"check:enter", "check:exit", "guide:enter"}));
  EXPECT_EQ(fsm.ActiveStateName(), "Guide");
  f.Step(2);
  EXPECT_TRUE(f.Take().empty());
}

TEST(FsmAction, TwoStatesThatFinishIntoEachOtherDoNotHangTheFrame) {
  ActionFixture f;
  // Both actions finish on entry, so each state would lead straight into the other without end.
  // The test passes only if Step returns; which state is active then is left open.
  Fsm& fsm = f.Machine(R"({"start": "A", "states": [
    {"name": "A", "transitions": [{"event": "FINISHED", "to": "B"}],
     "actions": [{"type": "Step", "params": {"Name": "a", "Frames": 0}}]},
    {"name": "B", "transitions": [{"event": "FINISHED", "to": "A"}],
     "actions": [{"type": "Step", "params": {"Name": "b", "Frames": 0}}]}]})");
  f.Step();
  EXPECT_FALSE(f.Take().empty());
  EXPECT_FALSE(fsm.ActiveStateName().empty());
  // Still alive and answering events.
  f.Step();
}

TEST(FsmAction, ParametersOfEveryKindAreReadAndObjectsAreFoundByPathInTheMachinesScene) {
  ActionFixture f;
  Engine::GameObject& bush = f.World().Create("Bush");
  bush.SetParent(&f.Level());
  Engine::GameObject& mill = f.World().Create("Mill");
  mill.SetParent(&bush);
  Fsm& fsm = f.Machine(R"({"start": "S", "states": [
    {"name": "S", "actions": [
      {"type": "EveryKind", "params": {"Flag": false, "Count": 3, "Time": 0.5, "Message": "tutorial.level0.bush",
        "Pointing": "Up", "Target": "Level/Bush", "Keys": ["a", "b"], "Levels": [1, 2], "Delays": [0.25],
        "Targets": ["Level/Bush/Mill", "Level/Nowhere", "Level"]}},
      {"type": "EveryKind"}]}]})");
  auto actions = fsm.ActionsOf("S");
  // Fatal on purpose: the indexing below would run past the end of a shorter list.
  ASSERT_EQ(actions.size(), 2u);
  auto& read = static_cast<EveryKindAction&>(*actions[0]);
  EXPECT_FALSE(read.Flag);
  EXPECT_EQ(read.Count, 3);
  EXPECT_FLOAT_EQ(read.Time, 0.5f);
  EXPECT_EQ(read.Message, "tutorial.level0.bush");
  EXPECT_EQ(read.Pointing, Arrow::Up);
  EXPECT_EQ(read.Keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(read.Levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(read.Delays, (std::vector<float>{0.25f}));
  EXPECT_EQ(read.TypeName(), "EveryKind");
  // Objects are looked up when the machine starts, not while the scene is still being made.
  EXPECT_EQ(read.Target, nullptr);
  f.Step();
  EXPECT_EQ(read.Target, &bush);
  // A path that finds nothing leaves null in its own slot, so the other entries keep their
  // positions.
  EXPECT_EQ(read.Targets, (std::vector<Engine::GameObject*>{&mill, nullptr, &f.Level()}));
  // Absent parameters keep their defaults.
  auto& defaults = static_cast<EveryKindAction&>(*actions[1]);
  EXPECT_TRUE(defaults.Flag);
  EXPECT_EQ(defaults.Count, 7);
  EXPECT_EQ(defaults.Pointing, Arrow::DownRight);
  EXPECT_EQ(defaults.Target, nullptr);
  // Every action of the machine, with its state.
  std::vector<std::string> seen;
  fsm.ForEachAction([&seen](const std::string& state, FsmAction& action) { seen.push_back(state + "/" + action.TypeName()); });
  EXPECT_EQ(seen, (std::vector<std::string>{"S/EveryKind", "S/EveryKind"}));
}

TEST(FsmAction, AGraphNamingWhatNoActionTypeTakesIsRefusedNamingStateActionAndParameter) {
  struct Case {
    const char* Action;
    const char* Expected;
  };
  // Each action is spliced into the state "Intro" as its only one. Only a fragment of the message
  // and the state's name are compared, leaving the rest of the wording free.
  const Case cases[] = {
      {R"({"type": "Wait"})", "unknown action \"Wait\""},
      {R"({"type": "EveryKind", "params": {"Colour": 1}})", "parameter \"Colour\""},
      {R"({"type": "EveryKind", "params": {"Count": "three"}})", "field \"Count\": expected an integer"},
      {R"({"type": "EveryKind", "params": {"Pointing": "Sideways"}})", "unknown value \"Sideways\""},
      {R"({"type": "EveryKind", "params": {"Target": 4}})", "field \"Target\""},
      {R"({"type": "EveryKind", "params": {"Levels": [1, "x"]}})", "field \"Levels\""},
      {R"({"type": "EveryKind", "params": [1]})", "field \"params\": expected an object"},
      {R"({"params": {}})", "field \"type\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Action);
    // A new fixture for each case keeps a refused graph from affecting the next one.
    ActionFixture f;
    const std::string json = std::string(R"({"start": "Intro", "states": [{"name": "Intro", "actions": [)") + c.Action + "]}]}";
    try {
      f.Machine(json);
      // Reached only if the graph loads. It records a failure without throwing, so the handler
      // below does not take it for a refusal.
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
      EXPECT_NE(message.find("Intro"), std::string::npos) << message;
    }
  }
}

TEST(FsmAction, MachinesWithoutActionsGetNoFrameStep) {
  ActionFixture f;
  Fsm& plain = f.Machine(R"({"start": "Idle", "states": [{"name": "Idle"}]})");
  EXPECT_EQ(plain.GetGameObject().Get<StateMachine::FsmRunner>(), nullptr);
  // A single action in the graph is enough for the object to get an FsmRunner. No frame is stepped
  // here, so this action is never entered and the journal stays empty.
  Fsm& acting = f.Machine(R"({"start": "Idle", "states": [{"name": "Idle", "actions": [{"type": "Step"}]}]})");
  EXPECT_NE(acting.GetGameObject().Get<StateMachine::FsmRunner>(), nullptr);
  // Events before the start move the state without running any step.
  EXPECT_TRUE(f.Take().empty());
}
