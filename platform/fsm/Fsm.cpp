#include "platform/fsm/Fsm.h"

#include "platform/fsm/FsmGraph.h"

namespace StateMachine {

void Fsm::SetGraph(std::shared_ptr<const FsmGraph> graph) {
  _graph = std::move(graph);
  _active = _graph ? _graph->FindState(_graph->StartState) : nullptr;
}

bool Fsm::SendEvent(std::string_view event) {
  if (!_active) return false;
  const FsmTransition* transition = _active->FindTransition(event);
  if (!transition) return false;
  _active = _graph->FindState(transition->To);
  return true;
}

const std::string& Fsm::ActiveStateName() const {
  static const std::string none;
  return _active ? _active->Name : none;
}

}  // namespace StateMachine
