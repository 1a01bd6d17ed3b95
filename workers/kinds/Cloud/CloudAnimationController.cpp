/*
 * Drives the cloud's animators and the scale pulse of its root object from one animation state.
 * SetState switches the working flag and the pulse and fires the greeting trigger, while the
 * playback speed is kept apart from it and follows the multiplier and the pause signal. Pauses are
 * noticed from Initialize until Dispose, which also ends the pulse. The animators and the root are
 * held by handles, so one that is gone is passed over.
 */
#include "workers/kinds/Cloud/CloudAnimationController.h"

#include <memory>
#include <utility>

#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Punch.h"

namespace Game::Entities::Worker::Cloud {

namespace {

using Animation::Animator;
using Managers::GameManager::Signals::GamePauseChangedSignal;
using Workers::EAIAnimationState;

// The dance: a punch of the size, a second long, for ever.
Tween::PunchSettings Pulse() {
  // The strength is equal on the three axes, so the cloud swells without losing its proportions.
  Tween::PunchSettings pulse;
  pulse.DurationSeconds = 1;
  pulse.Strength = {0.15f, 0.15f, 0.15f};
  pulse.Vibrato = 5;
  pulse.Elasticity = 7;
  return pulse;
}

}  // namespace

CloudAnimationController::CloudAnimationController(AnimatorList animators, DI::SignalBus& signalBus,
                                                   Workers::IAIFacade& workerFacade, Engine::GameObject& root,
                                                   Tween::TweenSystem& tweens)
    : _animators(std::move(animators)),
      _signalBus(signalBus),
      _welcomeHash(Animator::StringToHash("hello")),
      _workingHash(Animator::StringToHash("action")),
      _workerFacade(workerFacade),
      _root(&root),
      _tweens(tweens) {}

void CloudAnimationController::Bind(DI::Container& container, Tween::TweenSystem& tweens) {
  // The factory lambda runs after Bind has returned, so it carries the system's address by value.
  Tween::TweenSystem* system = &tweens;
  container.BindInterfacesAndSelfTo<CloudAnimationController, Workers::IAIAnimationController, DI::IInitializable,
                                    DI::IDisposable>()
      .FromMethod([system](DI::Resolver& r) {
        return std::make_unique<CloudAnimationController>(r.Resolve<AnimatorList>(), r.Resolve<DI::SignalBus>(),
                                                          r.Resolve<Workers::IAIFacade>(),
                                                          r.Resolve<Engine::GameObject>(), *system);
      })
      .AsSingle()
      .NonLazy();
}

void CloudAnimationController::SetInteractAnimation(float) {}

void CloudAnimationController::SetDirection(Engine::Vec2) {
  _workerFacade.GetViewController().SetDirection(Workers::eDirection::Bottom);
}

void CloudAnimationController::SetState(EAIAnimationState state) {
  // A repeated state does nothing: the greeting is not triggered twice and a running pulse is not
  // restarted. The first state is Staying, so an opening call with Staying is ignored too.
  if (state == _currentState) return;
  // Both switches are set on each change, so the state being left needs no clean-up of its own:
  // from Working to Dancing the flag goes off and the pulse starts, and from Dancing to Appearing
  // the pulse stops before the trigger is set.
  SetWorking(state == EAIAnimationState::Working);
  SetApply(state == EAIAnimationState::Dancing);
  if (state == EAIAnimationState::Appearing)
    for (const auto& handle : _animators)
      if (Animator* animator = handle.Get()) animator->SetTrigger(_welcomeHash);
  _currentState = state;
}

void CloudAnimationController::SetSpeedMultiplier(float multiplier) {
  // Remembered as well as applied, because the end of a pause restores this value.
  _speedMultiplier = multiplier;
  SetPlaybackSpeed(multiplier);
}

void CloudAnimationController::SetMoveType(float) {}

void CloudAnimationController::SetIgnorePause(bool flag) {
  _ignorePause = flag;
  // The signal that stopped the animators has already passed, so the speed is restored here at
  // once.
  if (flag) SetPlaybackSpeed(_speedMultiplier);
}

void CloudAnimationController::Initialize() {
  _gamePauseChanged = _signalBus.Subscribe<GamePauseChangedSignal>([this](const GamePauseChangedSignal& signal) {
    // With a multiplier of 1.5 a pause sets the speed to 0 and its end sets it back to 1.5.
    if (!_ignorePause) SetPlaybackSpeed(signal.Flag ? 0.0f : _speedMultiplier);
  });
}

void CloudAnimationController::Dispose() {
  _gamePauseChanged.Unsubscribe();
  _sequence.Kill();
}

void CloudAnimationController::SetWorking(bool flag) {
  for (const auto& handle : _animators)
    if (Animator* animator = handle.Get()) animator->SetBool(_workingHash, flag);
}

void CloudAnimationController::SetApply(bool flag) {
  // Stopping comes first even when switching on, so that two pulses never run on the same scale.
  StopPulse();
  if (!flag) return;
  Engine::GameObject* root = _root.Get();
  if (!root) return;
  _sequence = Tween::PunchScale(_tweens, *root, Pulse());
  _sequence.SetLoops(-1);
}

void CloudAnimationController::SetSpeed(float) {}

void CloudAnimationController::StopPulse() {
  if (!_sequence.IsActive()) return;
  _sequence.Kill();
  _sequence = {};
  // A pulse killed halfway can leave the root at an odd size, so the scale is put back by hand.
  // When no pulse was active the early return leaves the scale alone.
  if (Engine::GameObject* root = _root.Get()) root->SetLocalScale({1, 1, 1});
}

void CloudAnimationController::SetPlaybackSpeed(float speed) {
  for (const auto& handle : _animators)
    if (Animator* animator = handle.Get()) animator->SetSpeed(speed);
}

}  // namespace Game::Entities::Worker::Cloud
