#pragma once
#include <filesystem>

namespace StateMachine {
struct FsmGraph;
}

namespace ContentBuilder {

// The actions of an authored state machine: every action names a type the game runs, and its
// parameters are that type's, each of its kind (an enumeration by one of its names). Throws
// std::runtime_error naming `file`, the state, the action and the parameter.
void CheckFsmActions(const StateMachine::FsmGraph& graph, const std::filesystem::path& file);

}  // namespace ContentBuilder
