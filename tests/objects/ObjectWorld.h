#pragma once
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/Interactable/StateController.h"
#include "platform/fsm/Fsm.h"
#include "platform/fsm/FsmGraph.h"
#include "tests/workers/TaskWorld.h"

// Level 0 over the real task manager, with interactable objects built by hand: a StateController
// on a new object standing by a waypoint, child objects with the states, a bus of the object's own
// with the six object signals, and an availability handler over the real task manager.
namespace ObjectsTest {

using Game::Entities::Interactable::IState;
using Game::Entities::Interactable::StateController;
namespace ObjectSignals = Game::Entities::Interactable::Signals;

// A state machine that walks a chain of states as long as the expected events come in order: the
// active state's name tells how many did; an unexpected one of the object's events leads to "wrong".
inline std::shared_ptr<const StateMachine::FsmGraph> ChainGraph(const std::vector<std::string>& events) {
  static const std::vector<std::string> known = {"ON_INTERACTION_STARTED", "ON_INTERACTION_FINISHED", "TASK_FAILED",
                                                 "TASK_FAILED_BY_RESOURCES", "ON_RESOURCE_TASK_FINISHED"};
  auto graph = std::make_shared<StateMachine::FsmGraph>();
  graph->Name = "chain";
  graph->StartState = "0";
  for (size_t i = 0; i <= events.size(); ++i) {
    StateMachine::FsmState state;
    state.Name = std::to_string(i);
    for (const std::string& event : known) {
      const bool expected = i < events.size() && events[i] == event;
      state.Transitions.push_back({event, expected ? std::to_string(i + 1) : "wrong"});
    }
    graph->States.push_back(std::move(state));
  }
  graph->States.push_back({"wrong", {}, {}});
  return graph;
}

// One object made by hand.
template <typename S>
struct Built {
  Engine::GameObject* Root = nullptr;
  StateController* Controller = nullptr;
  std::vector<S*> States;
  std::unique_ptr<DI::SignalBus> Bus;
  std::unique_ptr<Game::Entities::Interactable::AviabilityHandler> Aviability;
  StateMachine::Fsm* Fsm = nullptr;
  // The events the machine has walked through ("3"), or "wrong".
  std::string FsmAt() const { return Fsm ? Fsm->ActiveStateName() : std::string("-"); }
};

class ObjectWorld : public TasksTest::TaskWorld {
 public:
  using TasksTest::TaskWorld::TaskWorld;

  // An object of `stateCount` states of type S (made as S(journal, name)), named "<name>_<i>", by
  // waypoint `wayPoint` and not attached to it. With `events`, a state machine expecting them.
  template <typename StateT, typename S = StateController, typename... Args>
  Built<StateT> Make(const std::string& name, const std::string& wayPoint, int stateCount, int startState,
                     const std::vector<std::string>* events, Args&&... args) {
    Built<StateT> built;
    auto& world = this->world.Game->engine->GetWorld();
    built.Root = &world.Create(name);
    built.Root->SetPosition(Point(wayPoint).GetGameObject().Position() + Engine::Vec3{0.1f, 0.1f, 0});
    std::vector<IState*> states;
    for (int i = 0; i < stateCount; ++i) {
      auto& child = world.Create(fmt::format("{}_{}", name, i), built.Root);
      auto& state = child.template Add<StateT>(std::forward<Args>(args)...);
      built.States.push_back(&state);
      states.push_back(&state);
    }
    if (events) {
      built.Fsm = &built.Root->template Add<StateMachine::Fsm>();
      built.Fsm->SetGraph(ChainGraph(*events));
    }
    auto& controller = built.Root->template Add<S>();
    controller.StartState = startState;
    built.Controller = &controller;
    built.Bus = std::make_unique<DI::SignalBus>(&Bus());
    built.Bus->template DeclareSignal<ObjectSignals::AviabilityChangedSignal>();
    built.Bus->template DeclareSignal<ObjectSignals::LightChangeSignal>();
    built.Bus->template DeclareSignal<ObjectSignals::PathAviabilityChangedSignal>();
    built.Bus->template DeclareSignal<ObjectSignals::ResourcesAviabilityChangedSignal>();
    built.Bus->template DeclareSignal<ObjectSignals::InteractionFinishedSignal>();
    built.Bus->template DeclareSignal<ObjectSignals::StateChangedSignal>();
    built.Aviability = std::make_unique<Game::Entities::Interactable::AviabilityHandler>(
        &controller, controller, &world_().InLevel<Game::Managers::GameManager::IGameManager>(), &Tasks(), *built.Bus,
        nullptr);
    controller.Construct(states, &Graph(), &world_().InLevel<Game::Managers::GameManager::GamePauseManager>(),
                         built.Aviability.get(), built.Bus.get(), &Tasks(),
                         &world_().InLevel<Game::Managers::GameManager::IGameManager>());
    return built;
  }

  RulesTest::LevelWorld& world_() { return world; }
};

}  // namespace ObjectsTest
