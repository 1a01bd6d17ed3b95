#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class World;
}

namespace StateMachine {

struct FsmGraph;
struct FsmState;
class FsmAction;
class FsmActionRegistry;

// A state machine on an object: an authored graph, and the state it is in. It starts in the graph's
// start state when the graph is set. An event acts at once, inside SendEvent: a transition from the
// active state on that event moves it to the transition's state; an event with no transition from
// the active state is ignored, and so is every event while there is no graph.
//
// States may carry actions (FsmAction). Each machine makes its own actions when its graph is set;
// they run from the machine's start (its first frame): the active state's actions are entered, then
// updated every frame until they finish, and left when an event leaves the state. When every action
// of the active state has finished, the machine sends itself "FINISHED". Object parameters are
// looked up by path in the machine's scene at its start.
class Fsm final : public Engine::Component {
 public:
  static constexpr const char* FinishedEvent = "FINISHED";

  // The graph, shared by every machine that runs it; the machine enters its start state. A graph
  // with actions needs the registry that makes them (throws FsmGraphError for an action it refuses).
  void SetGraph(std::shared_ptr<const FsmGraph> graph, const FsmActionRegistry* actions = nullptr,
                Engine::World* world = nullptr);
  const std::shared_ptr<const FsmGraph>& Graph() const { return _graph; }

  // Whether a transition was taken.
  bool SendEvent(std::string_view event);
  // Empty while there is no graph.
  const std::string& ActiveStateName() const;

  // The machine's actions of the named state, in authored order (none for an unknown state).
  std::vector<FsmAction*> ActionsOf(std::string_view state) const;
  // Every action of every state, with its state's name, in graph order.
  void ForEachAction(const std::function<void(const std::string& state, FsmAction& action)>& fn) const;
  // Whether the actions run (the machine has started).
  bool IsRunning() const { return _running; }

  void OnCreated() override;
  void OnStart() override;
  // One frame of the active state's actions; the machine's object calls it through its runner.
  void Tick();

  ~Fsm() override;

 private:
  void AddRunner();
  void Enter();
  void Exit();
  void CheckFinished();
  void ResolveObjects();
  int ActiveIndex() const;

  std::shared_ptr<const FsmGraph> _graph;
  const FsmState* _active = nullptr;
  // One list of actions per state of the graph, in the graph's order.
  std::vector<std::vector<std::unique_ptr<FsmAction>>> _actions;
  Engine::World* _world = nullptr;
  bool _running = false;
  bool _hasActions = false;
  // Counts the states entered, so a step can tell that its state was left under it.
  unsigned _entries = 0;
  // The entry whose actions all finished and sent "FINISHED".
  unsigned _finishedEntry = 0;
  // How deep transitions taken from inside actions are nested right now.
  int _depth = 0;
};

// Runs the actions of the Fsm on its object every frame; added with a graph that has actions, so
// machines without actions cost the frame nothing.
class FsmRunner final : public Engine::Component {
 public:
  void Update() override;
};

}  // namespace StateMachine
