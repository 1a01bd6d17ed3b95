/*
 * Proves the actions of a state machine by constructing each one through the same registration
 * function the tutorial code supplies, and dropping the result. The first action that cannot be
 * made ends the check.
 */
#include "app/content_builder/FsmActionsCheck.h"

#include <stdexcept>
#include <string>

#include "flow/FSMCustom/TutorialActions.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/fsm/FsmGraph.h"

namespace ContentBuilder {

void CheckFsmActions(const StateMachine::FsmGraph& graph, const std::filesystem::path& file) {
  // Filled once, on the first call, and shared by all later graphs.
  static const StateMachine::FsmActionRegistry actions = [] {
    StateMachine::FsmActionRegistry registry;
    Game::FSMCustom::RegisterTutorialActions(registry);
    return registry;
  }();
  for (const StateMachine::FsmState& state : graph.States)
    for (size_t i = 0; i < state.Actions.size(); ++i) {
      const std::string where =
          file.string() + ": state \"" + state.Name + "\" action " + std::to_string(i) + " (" + state.Actions[i].Type + ")";
      try {
        actions.Make(state.Actions[i].Type, state.Actions[i].Params, where);
      } catch (const StateMachine::FsmGraphError& e) {
        // Keeps the message but changes the type to the one the header promises.
        throw std::runtime_error(e.what());
      }
    }
}

}  // namespace ContentBuilder
