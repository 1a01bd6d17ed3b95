/*
 * Builds state machine components from small JSON graphs, sends them events and compares the
 * active state after each one. The fixture registers the component type, then builds objects from
 * generated prefabs, so a test supplies only the component's fields. Refusals are checked at two
 * levels: patched copies of the shared graph go straight to the parser to pin its exact messages,
 * while a broken and an absent graph go through prefab building, where the error has to surface as
 * a scene data error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneDataError.h"
#include "platform/fsm/Fsm.h"
#include "platform/fsm/FsmGraph.h"
#include "platform/fsm/FsmLibrary.h"
#include "platform/fsm/RegisterComponents.h"
#include "tests/platform/core/EngineFixture.h"

using StateMachine::Fsm;
using StateMachine::FsmGraphError;
using StateMachine::ParseFsmGraph;

namespace {

// An object's reactions to its work, as authored graphs will have them.
const char* const WorkGraph = R"({
  "start": "Idle",
  "states": [
    {"name": "Idle", "transitions": [{"event": "ON_INTERACTION_STARTED", "to": "Working"},
                                     {"event": "TASK_FAILED", "to": "Refused"}]},
    {"name": "Working", "transitions": [{"event": "ON_INTERACTION_FINISHED", "to": "Idle"}]},
    {"name": "Refused", "transitions": [{"event": "ON_INTERACTION_STARTED", "to": "Working"}]}
  ]})";

// The base class has built the engine and the Library member is initialised before this
// constructor body runs, so registration can use both. It happens here because the "Fsm" type has
// to be known before a prefab naming it is built.
struct FsmFixture : EngineFixture {
  FsmFixture() { StateMachine::RegisterComponents(engine->Registry(), Library, World()); }
  Engine::GameObject& Instantiate(const std::string& fields) {
    // The counter gives each call its own path, bush1.json and then bush2.json, so a second object
    // in the same test is built from its own fields.
    const std::string path = "prefabs/bush" + std::to_string(++_templates) + ".json";
    // The fields are spliced in as raw JSON, so the argument must be a complete object, braces
    // included.
    Data->AddText(path, R"({"name": "Bush", "components": [{"type": "Fsm", "fields": )" + fields + "}]}");
    auto prefab = engine->GetAssets().LoadPrefab(path);
    return engine->Builder().Instantiate(*prefab, &World().Create("Level"), std::nullopt);
  }
  StateMachine::FsmLibrary Library{engine->PackagedData()};

 private:
  int _templates = 0;
};

}  // namespace

TEST(Fsm, StartsInTheStartStateAndFollowsTransitionsAtOnceIgnoringEventsWithoutOne) {
  FsmFixture f;
  f.Data->AddText("fsm/Work.json", WorkGraph);
  auto& bush = f.Instantiate(R"({"graph": "Work"})");
  auto& fsm = *bush.Get<Fsm>();
  EXPECT_EQ(fsm.ActiveStateName(), "Idle");
  struct Step {
    const char* Event;
    bool Taken;
    const char* Then;
  };
  // The rows form one run, not independent cases: each starts in the state the row before it ended
  // in. TASK_FAILED therefore appears twice, ignored while in Working and taken from Idle to
  // Refused, which shows that the current state decides what an event does.
  const Step steps[] = {{"ON_INTERACTION_FINISHED", false, "Idle"}, {"ON_INTERACTION_STARTED", true, "Working"},
                        {"TASK_FAILED", false, "Working"},          {"ON_INTERACTION_FINISHED", true, "Idle"},
                        {"TASK_FAILED", true, "Refused"},           {"DINO_READY", false, "Refused"},
                        {"ON_INTERACTION_STARTED", true, "Working"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Event);
    EXPECT_EQ(fsm.SendEvent(step.Event), step.Taken);
    EXPECT_EQ(fsm.ActiveStateName(), step.Then);
  }
  // A second machine shares the graph and starts on its own.
  auto& other = f.Instantiate(R"({"graph": "Work"})");
  // The first machine stands in Working by now, so finding the new one in Idle shows that the
  // active state belongs to the component and not to the shared graph.
  EXPECT_EQ(other.Get<Fsm>()->Graph(), fsm.Graph());
  EXPECT_EQ(other.Get<Fsm>()->ActiveStateName(), "Idle");
  // Without a graph every event is ignored.
  Fsm& bare = f.World().Create("Stone").Add<Fsm>();
  EXPECT_FALSE(bare.SendEvent("ON_INTERACTION_STARTED"));
  EXPECT_EQ(bare.ActiveStateName(), "");
}

TEST(Fsm, AGraphThatCannotRunIsRefusedNamingTheFileTheStateAndTheField) {
  struct Case {
    const char* Change;
    const char* Message;
  };
  // Changes are JSON Patch operations with zero-based paths. Two of them break more than one rule,
  // so they also pin which fault is reported first. Renaming state 2 to Idle leaves the
  // TASK_FAILED transition pointing at a missing Refused, yet the duplicate name is expected.
  // Emptying the states leaves the start state unknown, yet the empty list is expected.
  const Case cases[] = {
      {R"([{"op": "replace", "path": "/states/1/transitions/0/to", "value": "Sleeping"}])",
       "fsm/Work.json: state \"Working\" field \"transitions\": \"ON_INTERACTION_FINISHED\" leads to the unknown "
       "state \"Sleeping\""},
      {R"([{"op": "replace", "path": "/start", "value": "Sleeping"}])",
       "fsm/Work.json: field \"start\": \"Sleeping\" is not one of the states"},
      {R"([{"op": "replace", "path": "/states/2/name", "value": "Idle"}])",
       "fsm/Work.json: state \"Idle\" field \"name\": a second state of that name"},
      {R"([{"op": "replace", "path": "/states/0/transitions/1/event", "value": "ON_INTERACTION_STARTED"}])",
       "fsm/Work.json: state \"Idle\" field \"transitions\": a second transition on \"ON_INTERACTION_STARTED\""},
      {R"([{"op": "replace", "path": "/states", "value": []}])",
       "fsm/Work.json: field \"states\": expected at least one state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Change);
    // The text is parsed anew and patch returns a changed copy, so one case's change does not
    // carry into the next.
    const nlohmann::json json = nlohmann::json::parse(WorkGraph).patch(nlohmann::json::parse(c.Change));
    try {
      ParseFsmGraph(json, "Work", "fsm/Work.json");
      // Records a failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const FsmGraphError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }

  // At load, a refused or missing graph fails the object, naming it and the field.
  FsmFixture f;
  // The start state is valid here; the one fault is the transition to B, which no state is named.
  // No text is added for "Missing", so the loop below covers both a graph that is refused and one
  // that cannot be found.
  f.Data->AddText("fsm/Broken.json", R"({"start": "A", "states": [{"name": "A",
      "transitions": [{"event": "TASK_FAILED", "to": "B"}]}]})");
  for (const char* graph : {"Broken", "Missing"}) {
    SCOPED_TRACE(graph);
    try {
      f.Instantiate(std::string(R"({"graph": ")") + graph + "\"}");
      ADD_FAILURE() << "built";
    } catch (const Engine::SceneDataError& e) {
      const std::string message = e.what();
      // Only the field and the graph's path are looked for, leaving the rest of the wording free
      // to change.
      EXPECT_NE(message.find("field \"graph\""), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("fsm/") + graph + ".json"), std::string::npos) << message;
    }
  }
}
