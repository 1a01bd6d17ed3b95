/*
 * Turns authored JSON into an FsmGraph, throwing FsmGraphError at the first fault. ParseFsmGraph
 * reads the states in order, then checks transition targets and the start state once all names are
 * known. The machine relies on these checks: it follows a transition's target without testing the
 * lookup for null.
 */
#include "platform/fsm/FsmGraph.h"

#include <nlohmann/json.hpp>

#include <set>

namespace StateMachine {

namespace {

[[noreturn]] void Bad(const std::string& where, const std::string& what) { throw FsmGraphError(where + ": " + what); }

bool IsName(const nlohmann::json& object, const char* key) {
  // The order matters: operator[] on a const object requires the key to exist, so contains must
  // come first.
  return object.is_object() && object.contains(key) && object[key].is_string() &&
         !object[key].get<std::string>().empty();
}

}  // namespace

const FsmTransition* FsmState::FindTransition(std::string_view event) const {
  for (const FsmTransition& transition : Transitions)
    if (transition.Event == event) return &transition;
  return nullptr;
}

// The result points into States and holds only while that vector is unchanged; Fsm derives its
// state index from it.
const FsmState* FsmGraph::FindState(std::string_view name) const {
  for (const FsmState& state : States)
    if (state.Name == name) return &state;
  return nullptr;
}

FsmGraph ParseFsmGraph(const nlohmann::json& json, std::string name, const std::string& where) {
  if (!json.is_object()) Bad(where, "not a state machine");
  FsmGraph graph;
  graph.Name = std::move(name);
  // A missing field becomes null here and is refused by the array check below.
  const nlohmann::json states = json.value("states", nlohmann::json());
  if (!states.is_array() || states.empty()) Bad(where, "field \"states\": expected at least one state");
  std::set<std::string> names;
  for (size_t i = 0; i < states.size(); ++i) {
    if (!IsName(states[i], "name")) Bad(where, "state " + std::to_string(i) + " field \"name\": expected a name");
    FsmState state;
    state.Name = states[i]["name"].get<std::string>();
    // insert reports false for a name already in the set. Names must be unique because FindState
    // returns the first match and would hide a second.
    if (!names.insert(state.Name).second)
      Bad(where, "state \"" + state.Name + "\" field \"name\": a second state of that name");
    // A missing field counts as an empty list, so a state may have no way out.
    const nlohmann::json transitions = states[i].value("transitions", nlohmann::json::array());
    if (!transitions.is_array()) Bad(where, "state \"" + state.Name + "\" field \"transitions\": expected an array");
    for (const auto& raw : transitions) {
      if (!IsName(raw, "event") || !IsName(raw, "to"))
        Bad(where, "state \"" + state.Name + "\" field \"transitions\": each transition is {\"event\", \"to\"}");
      FsmTransition transition{raw["event"].get<std::string>(), raw["to"].get<std::string>()};
      // Searches only the transitions read so far, so the first on an event is accepted and the
      // next one is refused.
      if (state.FindTransition(transition.Event))
        Bad(where,
            "state \"" + state.Name + "\" field \"transitions\": a second transition on \"" + transition.Event + "\"");
      state.Transitions.push_back(std::move(transition));
    }
    const nlohmann::json actions = states[i].value("actions", nlohmann::json::array());
    if (!actions.is_array()) Bad(where, "state \"" + state.Name + "\" field \"actions\": expected an array");
    for (size_t a = 0; a < actions.size(); ++a) {
      const std::string at = "state \"" + state.Name + "\" action " + std::to_string(a);
      if (!IsName(actions[a], "type")) Bad(where, at + " field \"type\": expected the name of an action");
      // Params starts as an empty object and stays so when the action gives none.
      FsmActionSpec action{actions[a]["type"].get<std::string>()};
      if (actions[a].contains("params")) {
        if (!actions[a]["params"].is_object()) Bad(where, at + " field \"params\": expected an object");
        action.Params = actions[a]["params"];
      }
      state.Actions.push_back(std::move(action));
    }
    graph.States.push_back(std::move(state));
  }
  // A separate pass, since a transition may lead to a state further down: state 0 may name state
  // 2, which is not yet read when state 0 is.
  for (const FsmState& state : graph.States)
    for (const FsmTransition& transition : state.Transitions)
      if (!graph.FindState(transition.To))
        Bad(where, "state \"" + state.Name + "\" field \"transitions\": \"" + transition.Event +
                       "\" leads to the unknown state \"" + transition.To + "\"");
  if (!IsName(json, "start")) Bad(where, "field \"start\": expected the name of a state");
  graph.StartState = json["start"].get<std::string>();
  if (!graph.FindState(graph.StartState))
    Bad(where, "field \"start\": \"" + graph.StartState + "\" is not one of the states");
  return graph;
}

}  // namespace StateMachine
