/*
 * Delays a state's entry by a pause and then announces the object to the goals and its
 * surroundings. Construct collects the goal target and the effects, Enter starts a routine that
 * does the rest, and Exit stops that routine.
 */
#include "states/GoalProviderState/GoalProviderState.h"

#include "kernel/GoalManager/IGoalTarget.h"
#include "kernel/Producers/IEnvironmentEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/GoalEventSignal.h"

namespace Game::Entities::Interactable::States {

GoalProviderState::GoalProviderState() = default;

GoalProviderState::~GoalProviderState() = default;

void GoalProviderState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  _goalTarget = resolver.TryResolve<Managers::GoalManager::IGoalTarget>();
  // Emptied first, so a second Construct does not list an effect twice.
  _environmentEffects.clear();
  // An effect is kept only if it is also a component, because the handle that later tells whether
  // it is still alive needs one.
  for (const auto& environment : Environments)
    if (environment.IsAlive())
      if (auto* effect = environment->Get<Interfaces::IEnvironmentEffect>())
        if (auto* component = dynamic_cast<Engine::Component*>(effect)) _environmentEffects.push_back({component, effect});
}

void GoalProviderState::Enter() {
  Engine::RoutineScheduler& routines = Component::GetGameObject().GetWorld().Routines();
  // A wait left from an earlier Enter is stopped, so entering twice announces once.
  routines.Stop(_entering);
  _entering = routines.Start(EnterAfterPause(), this);
}

// Left before its pause ran out: it announces nothing.
void GoalProviderState::Exit() {
  // BaseState::Exit follows even when the pause had not ended and BaseState::Enter was therefore
  // not called.
  Component::GetGameObject().GetWorld().Routines().Stop(_entering);
  BaseState::Exit();
}

Engine::Routine GoalProviderState::EnterAfterPause() {
  co_await Engine::SecondsRealtime{FXSettings.PauseEffect};
  BaseState::Enter();
  // The tag is read after the pause, so the signal carries its value at that moment; without a
  // goal target it is empty and only the signal is skipped.
  const std::string tag = _goalTarget ? _goalTarget->GetGoalTag() : std::string();
  if (!tag.empty())
    if (auto* bus = _services.SignalBus) bus->FireIfDeclared(Managers::GoalManager::Signals::GoalEventSignal{tag, _goalTarget});
  const Engine::Vec3 at = BaseState::GetGameObject()->Position();
  for (const Effect& effect : _environmentEffects)
    if (effect.Alive) effect.Start->EffectStart(at);
}

}  // namespace Game::Entities::Interactable::States
