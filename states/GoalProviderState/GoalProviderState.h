#pragma once
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "states/BaseState/BaseState.h"

namespace Engine {
class GameObject;
}
namespace Game::Managers::GoalManager {
class IGoalTarget;
}
namespace Game::Entities::Interactable::Interfaces {
class IEnvironmentEffect;
}

namespace Game::Entities::Interactable::States {

// A state that only announces its object to the goals: FXSettings.PauseEffect seconds of real time
// after it is entered (the engine's time scale does not slow the wait) it enters as a plain state,
// fires GoalEventSignal with the object's goal tag (none for an empty tag) and sets off its
// environment effects from its position.
class GoalProviderState : public BaseState {
 public:
  GoalProviderState();
  ~GoalProviderState() override;

  // Authored: scene objects carrying an environment effect (empty entries and objects without one
  // are passed by).
  std::vector<Engine::Handle<Engine::GameObject>> Environments;

  void Construct(DI::Resolver& resolver) override;
  void Enter() override;
  void Exit() override;

 private:
  Engine::Routine EnterAfterPause();

  Managers::GoalManager::IGoalTarget* _goalTarget = nullptr;
  // Each effect with its component: an effect may be gone by the time the state is entered (a
  // portal zone removes itself once open, a refused one is never built).
  struct Effect {
    Engine::Handle<Engine::Component> Alive;
    Interfaces::IEnvironmentEffect* Start = nullptr;
  };
  std::vector<Effect> _environmentEffects;
  // Hosted by this state, so a wait still under way ends with it.
  Engine::RoutineHandle _entering;
};

}  // namespace Game::Entities::Interactable::States
