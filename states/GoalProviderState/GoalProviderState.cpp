#include "states/GoalProviderState/GoalProviderState.h"

#include "kernel/Async/AsyncManager.h"
#include "kernel/GoalManager/IGoalTarget.h"
#include "kernel/Producers/IEnvironmentEffect.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/GoalEventSignal.h"

namespace Game::Entities::Interactable::States {

GoalProviderState::GoalProviderState() = default;

GoalProviderState::~GoalProviderState() {
  if (_async.IsAlive()) _async->StopRoutine(_entering);
}

void GoalProviderState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  _goalTarget = resolver.TryResolve<Managers::GoalManager::IGoalTarget>();
  _async = resolver.TryResolve<Managers::AsyncManager::AsyncManager>();
  _environmentEffects.clear();
  for (const auto& environment : Environments)
    if (environment.IsAlive())
      if (auto* effect = environment->Get<Interfaces::IEnvironmentEffect>()) _environmentEffects.push_back(effect);
}

void GoalProviderState::Enter() {
  if (!_async.IsAlive()) {
    // No routines in this scope: the announcement cannot wait.
    BaseState::Enter();
    return;
  }
  _async->StopRoutine(_entering);
  _entering = _async->StartRoutine(EnterAfterPause());
}

void GoalProviderState::Exit() {
  if (_async.IsAlive()) _async->StopRoutine(_entering);
  BaseState::Exit();
}

Engine::Routine GoalProviderState::EnterAfterPause() {
  co_await Engine::SecondsRealtime{FXSettings.PauseEffect};
  BaseState::Enter();
  const std::string tag = _goalTarget ? _goalTarget->GetGoalTag() : std::string();
  if (!tag.empty())
    if (auto* bus = _services.SignalBus) bus->FireIfDeclared(Managers::GoalManager::Signals::GoalEventSignal{tag, _goalTarget});
  const Engine::Vec3 at = BaseState::GetGameObject()->Position();
  for (auto* effect : _environmentEffects) effect->EffectStart(at);
}

}  // namespace Game::Entities::Interactable::States
