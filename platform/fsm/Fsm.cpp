/*
 * Runs a state machine on its object. SetGraph builds one list of actions per state, parallel to
 * the graph's States; OnStart resolves object parameters and enters the active state, and from
 * then on Tick updates that state's actions while SendEvent swaps states through Exit and Enter.
 * An action may send an event from inside its own step, so Enter and Tick compare _entries after
 * each call and stop once it has moved.
 */
#include "platform/fsm/Fsm.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fsm/FsmAction.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/fsm/FsmGraph.h"

namespace StateMachine {

namespace {
// Transitions that actions take from inside their steps, one inside the other; past this the machine
// ignores events until the nesting unwinds, so two states that finish into each other cannot hang it.
constexpr int MaxNestedTransitions = 64;
}  // namespace

// Defined here because destroying the action lists needs the complete FsmAction, which the header
// only forward-declares.
Fsm::~Fsm() = default;

void Fsm::SetGraph(std::shared_ptr<const FsmGraph> graph, const FsmActionRegistry* actions, Engine::World* world) {
  // Exit finds the actions to leave through the old graph and lists, so it must run before they
  // are replaced.
  if (_running && _active) Exit();
  _running = false;
  _actions.clear();
  _graph = std::move(graph);
  _world = world;
  _active = _graph ? _graph->FindState(_graph->StartState) : nullptr;
  if (!_graph) return;
  bool any = false;
  for (const FsmState& state : _graph->States) {
    // A state without actions still gets an empty list, which keeps index i the same state in
    // _actions and States.
    auto& list = _actions.emplace_back();
    for (size_t i = 0; i < state.Actions.size(); ++i) {
      const std::string where =
          _graph->Name + ": state \"" + state.Name + "\" action " + std::to_string(i) + " (" + state.Actions[i].Type + ")";
      if (!actions) throw FsmGraphError(where + ": no action types are known here");
      auto action = actions->Make(state.Actions[i].Type, state.Actions[i].Params, where);
      action->_machine = this;
      list.push_back(std::move(action));
      any = true;
    }
  }
  _hasActions = any;
  if (HasStarted()) AddRunner();
}

void Fsm::AddRunner() {
  if (_hasActions && !GetGameObject().Get<FsmRunner>()) GetGameObject().Add<FsmRunner>();
}

// The runner is added once the object exists, so that it takes part in the frame from the first one.
void Fsm::OnCreated() { AddRunner(); }

int Fsm::ActiveIndex() const {
  if (!_graph || !_active) return -1;
  // _active points into States, so the pointer difference is the index: the third state gives 2.
  return static_cast<int>(_active - _graph->States.data());
}

bool Fsm::SendEvent(std::string_view event) {
  if (!_active) return false;
  const FsmTransition* transition = _active->FindTransition(event);
  if (!transition) return false;
  // Before the start no action has been entered, so the event only moves _active, and OnStart
  // enters whichever state was reached.
  if (!_running) {
    _active = _graph->FindState(transition->To);
    return true;
  }
  if (_depth >= MaxNestedTransitions) return false;
  ++_depth;
  Exit();
  _active = _graph->FindState(transition->To);
  Enter();
  --_depth;
  return true;
}

const std::string& Fsm::ActiveStateName() const {
  static const std::string none;
  return _active ? _active->Name : none;
}

std::vector<FsmAction*> Fsm::ActionsOf(std::string_view state) const {
  std::vector<FsmAction*> out;
  if (!_graph) return out;
  for (size_t i = 0; i < _graph->States.size(); ++i)
    if (_graph->States[i].Name == state)
      for (const auto& action : _actions[i]) out.push_back(action.get());
  return out;
}

void Fsm::ForEachAction(const std::function<void(const std::string&, FsmAction&)>& fn) const {
  if (!_graph) return;
  for (size_t i = 0; i < _actions.size(); ++i)
    for (const auto& action : _actions[i]) fn(_graph->States[i].Name, *action);
}

void Fsm::OnStart() {
  AddRunner();
  if (_running || !_graph) return;
  // Objects are set before Enter, so the first OnEnter already sees them.
  ResolveObjects();
  _running = true;
  if (_active) Enter();
}

void Fsm::ResolveObjects() {
  std::vector<Engine::GameObject*> roots;
  if (_world) roots = _world->GetRootObjects(GetGameObject().Scene());
  // "Level/Bush_1" splits at 5 into root "Level" and remainder "Bush_1"; without a slash the whole
  // path is a root's name. Roots may share a name, so a failed Find moves on to the next one, and
  // null is passed on when none matches.
  auto find = [&roots](const std::string& path) -> Engine::GameObject* {
    const size_t slash = path.find('/');
    const std::string_view root = std::string_view(path).substr(0, slash);
    for (Engine::GameObject* object : roots) {
      if (object->Name() != root) continue;
      if (slash == std::string::npos) return object;
      if (Engine::GameObject* found = object->Find(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
  };
  for (auto& list : _actions)
    for (auto& action : list)
      for (auto& param : action->_objects) param.Set(*action, find(param.Path));
}

void Fsm::Enter() {
  const int index = ActiveIndex();
  if (index < 0) return;
  const unsigned entry = ++_entries;
  for (auto& action : _actions[index]) action->_finished = false;
  for (auto& action : _actions[index]) {
    // Marked before OnEnter, so that an event sent from it makes Exit call this action's OnExit
    // too.
    action->_entered = true;
    action->OnEnter();
    if (_entries != entry) return;  // an action left the state
  }
  // Actions can finish in OnEnter, which completes the state without waiting for a Tick.
  CheckFinished();
}

void Fsm::Exit() {
  const int index = ActiveIndex();
  if (index < 0) return;
  // Only what was entered is left: an event sent on entry leaves the later actions untouched.
  for (auto& action : _actions[index])
    if (action->_entered) {
      action->_entered = false;
      action->OnExit();
    }
}

void Fsm::Tick() {
  if (!_running) return;
  const int index = ActiveIndex();
  if (index < 0 || _actions[index].empty()) return;
  const unsigned entry = _entries;
  for (auto& action : _actions[index]) {
    if (action->_finished) continue;
    action->OnUpdate();
    if (_entries != entry) return;
  }
  CheckFinished();
}

void Fsm::CheckFinished() {
  const int index = ActiveIndex();
  // An empty list would pass the loop below as all finished; a state without actions waits for an
  // outside event instead.
  if (index < 0 || _actions[index].empty()) return;
  if (_finishedEntry == _entries) return;
  for (auto& action : _actions[index])
    if (!action->_finished) return;
  // Once per entry: the actions stay finished until the state is entered again.
  _finishedEntry = _entries;
  // Marking comes before sending because the event may enter another state: if entry 3 leads to
  // entry 4, marking afterwards would store 4 and silence the new state's own event.
  SendEvent(FinishedEvent);
}

void FsmRunner::Update() {
  if (auto* fsm = GetGameObject().Get<Fsm>()) fsm->Tick();
}

}  // namespace StateMachine
