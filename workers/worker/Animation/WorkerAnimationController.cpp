/*
 * Turns a worker's animation state into animator parameters, facing and walking sound, and passes
 * clip moments back to the object being worked on. SetState does the work once per change, while
 * Tick only keeps the facing in step with the walk. Playback speed is handled apart from the
 * state: the pause signal, the speed multiplier and the ignore-pause flag meet in
 * SetPlaybackSpeed. Initialize has to run before clip moments or pauses are heard, and Dispose
 * ends both subscriptions.
 */
#include "workers/worker/Animation/WorkerAnimationController.h"

#include <memory>
#include <utility>

#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/ETaskType.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "workers/worker/Animation/WorkerAnimatorEventListener.h"
#include "workers/worker/IWorkerComponents.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerMovementController.h"

namespace Game::Entities::Workers {

namespace {

using Animation::Animator;
using Managers::GameManager::Signals::GamePauseChangedSignal;

// Below this the walk counts as stopped.
constexpr float MovingSpeedThreshold = 0.01f;

}  // namespace

// Parameter names are hashed once here and later writes use the ids. The cast on the last line may
// give null, so SetState and OnAnimationEvent test it before use.
WorkerAnimationController::WorkerAnimationController(WorkerMovementController& workerMovementController,
                                                     AnimatorList animators,
                                                     WorkerAnimatorEventListener& animatorEventListener,
                                                     DI::SignalBus& signalBus, WorkerModel& workerModel,
                                                     IAIFacade& workerFacade)
    : _animatorEventListener(animatorEventListener),
      _animators(std::move(animators)),
      _dancingHash(Animator::StringToHash("dancing")),
      _signalBus(signalBus),
      _interactTypeHash(Animator::StringToHash("action_idx")),
      _moveTypeHash(Animator::StringToHash("move_type")),
      _speedHash(Animator::StringToHash("speed")),
      _welcomeHash(Animator::StringToHash("hello")),
      _workerModel(workerModel),
      _workerMovementController(workerMovementController),
      _workingHash(Animator::StringToHash("action")),
      _workerFacade(workerFacade),
      _workerComponents(dynamic_cast<IWorkerComponents*>(&workerFacade)) {}

// The creation lambda in Bind resolves this list, so the scope needs it bound by the time the
// controller is built. It holds handles, and each use checks that the animator still exists.
void WorkerAnimationController::BindAnimators(DI::Container& container, Engine::GameObject& root) {
  AnimatorList animators;
  for (Animator* animator : root.GetAllInChildren<Animator>(true)) animators.emplace_back(animator);
  container.Bind<AnimatorList>().FromValue(std::move(animators)).AsSingle();
}

void WorkerAnimationController::Bind(DI::Container& container) {
  container
      .BindInterfacesAndSelfTo<WorkerAnimationController, IAIAnimationController, DI::IInitializable, DI::ITickable,
                               DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<WorkerAnimationController>(
            r.Resolve<WorkerMovementController>(), r.Resolve<AnimatorList>(), r.Resolve<WorkerAnimatorEventListener>(),
            r.Resolve<DI::SignalBus>(), r.Resolve<WorkerModel>(), r.Resolve<IAIFacade>());
      })
      .AsSingle()
      .NonLazy();
}

void WorkerAnimationController::Initialize() {
  _animationEvent = _animatorEventListener.SubscribeAnimationEvent(
      [this](WorkerAnimatorEventListener&, const std::string& text) { OnAnimationEvent(text); });
  _gamePauseChanged = _signalBus.Subscribe<GamePauseChangedSignal>(
      [this](const GamePauseChangedSignal& signal) { OnGamePauseChanged(signal.Flag); });
  // This takes effect because _currentState starts as Moving. If it started as Staying, the early
  // return in SetState would skip the first parameter writes and the turn to the front.
  SetState(EAIAnimationState::Staying);
}

// Other states keep the facing that SetState or an outside SetDirection call gave them.
void WorkerAnimationController::Tick() {
  if (_currentState == EAIAnimationState::Moving || _currentState == EAIAnimationState::Homecoming)
    SetDirection(_workerMovementController.GetMoveVector());
}

void WorkerAnimationController::Dispose() {
  _animationEvent.Unsubscribe();
  _gamePauseChanged.Unsubscribe();
}

void WorkerAnimationController::SetInteractAnimation(float value) { SetFloatOnActive(_interactTypeHash, value); }

void WorkerAnimationController::SetMoveType(float value) { SetFloatOnActive(_moveTypeHash, value); }

void WorkerAnimationController::SetDirection(Engine::Vec2 direction) {
  // A zero vector or one with a NaN fails every test below and faces down and right.
  eDirection facing = eDirection::BottomRight;
  // Only the signs count, and zero is treated unevenly: (-1, 0) faces bottom left because y <= 0
  // is enough there, while (1, 0) fails the first test and keeps bottom right. So does (0, 1),
  // since x must differ from zero to leave the default.
  if (direction.x > 0 && direction.y > 0)
    facing = eDirection::TopRight;
  else if (direction.x < 0 && direction.y <= 0)
    facing = eDirection::BottomLeft;
  else if (direction.x < 0 && direction.y > 0)
    facing = eDirection::TopLeft;
  _workerFacade.GetViewController().SetDirection(facing);
}

void WorkerAnimationController::SetState(EAIAnimationState state) {
  // A repeated state is dropped whole, so the greeting trigger and the sound calls happen once per
  // change, not once per call.
  if (state == _currentState) return;
  // Moving alone gives 1; every other state, Homecoming included, gives 0. Against the threshold
  // of 0.01 that means Moving plays the walking sound and any other state stops it.
  const float speed = state == EAIAnimationState::Moving ? 1.0f : 0.0f;
  SetFloatOnActive(_speedHash, speed);
  if (_workerComponents) {
    if (speed < MovingSpeedThreshold)
      _workerComponents->StopMoveAudio();
    else
      _workerComponents->PlayMoveAudio();
  }
  SetBoolOnActive(_workingHash, state == EAIAnimationState::Working);
  const bool dancing = state == EAIAnimationState::Dancing;
  // Dancing, Staying and Welcome face the viewer. Working leaves the facing alone, and Moving gets
  // its facing from the next Tick.
  if (dancing) _workerFacade.GetViewController().SetDirection(eDirection::Bottom);
  SetBoolOnActive(_dancingHash, dancing);
  if (state == EAIAnimationState::Staying) _workerFacade.GetViewController().SetDirection(eDirection::Bottom);
  if (state == EAIAnimationState::Welcome) {
    _workerFacade.GetViewController().SetDirection(eDirection::Bottom);
    // The greeting is a trigger, not a value held for the length of the state, and it is sent to
    // every living animator without the active test that the writes above make.
    for (const auto& handle : _animators)
      if (Animator* animator = handle.Get()) animator->SetTrigger(_welcomeHash);
  }
  _currentState = state;
}

void WorkerAnimationController::SetSpeedMultiplier(float i) {
  // Remembered as well as applied, because the end of a pause restores it: with 1.5 set, a pause
  // writes 0 and the resume writes 1.5 again.
  _speedMultiplier = i;
  SetPlaybackSpeed(i);
}

void WorkerAnimationController::SetIgnorePause(bool flag) {
  _ignorePause = flag;
  // Animators already frozen by a pause are set going here, since OnGamePauseChanged does nothing
  // once the flag is set. Clearing the flag changes no speed; the next pause signal does.
  if (flag) SetPlaybackSpeed(_speedMultiplier);
}

void WorkerAnimationController::SetFloatOnActive(Animation::ParameterId id, float value) {
  for (const auto& handle : _animators)
    if (Animator* animator = handle.Get(); animator && animator->IsActiveInHierarchy()) animator->SetFloat(id, value);
}

void WorkerAnimationController::SetBoolOnActive(Animation::ParameterId id, bool value) {
  for (const auto& handle : _animators)
    if (Animator* animator = handle.Get(); animator && animator->IsActiveInHierarchy()) animator->SetBool(id, value);
}

// Unlike the parameter writes, this also reaches animators whose object is inactive.
void WorkerAnimationController::SetPlaybackSpeed(float speed) {
  for (const auto& handle : _animators)
    if (Animator* animator = handle.Get()) animator->SetSpeed(speed);
}

void WorkerAnimationController::OnGamePauseChanged(bool paused) {
  if (_ignorePause) return;
  SetPlaybackSpeed(paused ? 0.0f : _speedMultiplier);
}

void WorkerAnimationController::OnAnimationEvent(const std::string& text) {
  // A clip can still raise a moment when the task is gone or the state has changed; such a moment
  // must not reach an object.
  const std::shared_ptr<Managers::TaskManager::Task>& task = _workerModel.GetCurrentTask();
  if (!task || _currentState != EAIAnimationState::Working) return;
  // Only the first worker of a task done together drives the object; the others only animate.
  bool drives = task->GetTaskType() == Managers::TaskManager::ETaskType::Async;
  // For an Async task each worker drives the object, so the order of assignment is not asked. For
  // other task types a facade without IWorkerComponents cannot be compared with the first worker
  // and never drives.
  if (!drives && _workerComponents) drives = task->IsFirstWorkerAssigned(_workerComponents->GetWorkerFacade());
  if (!drives) return;
  // The cast gives null for a missing target as well as for one that takes no interaction, and the
  // moment then ends here.
  if (auto* target = dynamic_cast<Interactable::IInteractableTarget*>(task->GetTarget()))
    target->OnInteractionProcessed(text);
}

}  // namespace Game::Entities::Workers
