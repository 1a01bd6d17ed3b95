#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace StateMachine {

struct FsmGraph;
struct FsmState;

// A state machine on an object: an authored graph, and the state it is in. It starts in the graph's
// start state when the graph is set. An event acts at once, inside SendEvent: a transition from the
// active state on that event moves it to the transition's state; an event with no transition from
// the active state is ignored, and so is every event while there is no graph.
class Fsm final : public Engine::Component {
 public:
  // The graph, shared by every machine that runs it; the machine enters its start state.
  void SetGraph(std::shared_ptr<const FsmGraph> graph);
  const std::shared_ptr<const FsmGraph>& Graph() const { return _graph; }

  // Whether a transition was taken.
  bool SendEvent(std::string_view event);
  // Empty while there is no graph.
  const std::string& ActiveStateName() const;

 private:
  std::shared_ptr<const FsmGraph> _graph;
  const FsmState* _active = nullptr;
};

}  // namespace StateMachine
