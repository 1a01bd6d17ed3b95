#pragma once
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace StateMachine {

// Leaving a state on an event, for the state named `To`.
struct FsmTransition {
  std::string Event;
  std::string To;
};

// An action a state runs: a registered action type and its authored parameters (an object).
struct FsmActionSpec {
  std::string Type;
  nlohmann::json Params = nlohmann::json::object();
};

struct FsmState {
  std::string Name;
  std::vector<FsmTransition> Transitions;
  std::vector<FsmActionSpec> Actions;

  // Null when the state has no transition on `event`.
  const FsmTransition* FindTransition(std::string_view event) const;
};

// A state machine as authored in content/fsm/<name>.json.
struct FsmGraph {
  std::string Name;
  std::string StartState;
  std::vector<FsmState> States;

  const FsmState* FindState(std::string_view name) const;
};

// A graph the game cannot run; the text names the file, the state and the field.
class FsmGraphError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a graph: {"start": state, "states": [{"name": n, "transitions": [{"event": e, "to": state}],
// "actions": [{"type": t, "params": {...}}]}]}.
// Refused: no states, a state without a name or named twice, a start state outside the states, a
// transition without an event, two transitions of one state on the same event, a transition to an
// unknown state, an action without a type or with parameters that are no object. Whether the types
// and their parameters exist is the action registry's to say. `where` (the file, or the graph's
// name) opens the message.
FsmGraph ParseFsmGraph(const nlohmann::json& json, std::string name, const std::string& where);

}  // namespace StateMachine
