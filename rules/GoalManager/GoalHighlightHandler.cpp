/*
 * Keeps a list of the objects that goals still need and makes them blink on a timer. Signals feed
 * the list: objects with a goal provider state join when created, targets of open goals join at
 * PreGameplay, and finished or destroyed objects leave. Tick adds up unpaused time and starts a
 * routine over a copy of the list. One pass is tracked at a time, so starting a new one or
 * removing a listed object stops the one before.
 */
#include "rules/GoalManager/GoalHighlightHandler.h"

#include <algorithm>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/GoalManager/IGoal.h"
#include "kernel/GoalManager/IGoalTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/GoalManager/IGoalProviderState.h"
#include "rules/GoalManager/Signals/GoalEventSignal.h"

namespace Game::Managers::GoalManager {

namespace {

using Entities::Interactable::IInteractableTarget;
using Entities::Interactable::IStateController;

// One goal provider state among the controller's states is enough. A target that is no state
// controller has none.
bool HasGoalProviderState(IInteractableTarget* target) {
  auto* controller = dynamic_cast<IStateController*>(target);
  if (!controller) return false;
  const auto states = controller->GetStates();
  return std::any_of(states.begin(), states.end(),
                     [](auto* state) { return dynamic_cast<IGoalProviderState*>(state) != nullptr; });
}

// A target that is not a component has no position to read and sorts as if it stood at x = 0.
float PositionX(IInteractableTarget* target) {
  auto* component = dynamic_cast<Engine::Component*>(target);
  return component ? component->GetGameObject().Position().x : 0;
}

}  // namespace

// The clock starts FirstPassSeconds short of the timeout: a timeout of 20 begins at 17 and one of
// 2 at -1, so the first pass is 3 seconds away in both cases.
GoalHighlightHandler::GoalHighlightHandler(float timeout, AsyncManager::AsyncManager& asyncManager,
                                           GameManager::GamePauseManager& gamePauseManager, GoalManager& goalManager,
                                           DI::SignalBus& signalBus, const Engine::ITime& time)
    : _timeout(timeout),
      _currentTime(timeout - FirstPassSeconds),
      _asyncManager(asyncManager),
      _gamePauseManager(gamePauseManager),
      _goalManager(goalManager),
      _time(time) {
  using namespace Entities::Interactable::Signals;
  using TaskManager::Signals::TaskRemovedSignal;
  _subscriptions.push_back(signalBus.Subscribe<InteractableCreatedSignal>([this](const InteractableCreatedSignal& s) {
    if (s.InteractableTarget && HasGoalProviderState(s.InteractableTarget)) Add(s.InteractableTarget);
  }));
  _subscriptions.push_back(signalBus.Subscribe<InteractableDestroyedSignal>(
      [this](const InteractableDestroyedSignal& s) { Remove(s.InteractableTarget); }));
  _subscriptions.push_back(signalBus.Subscribe<Signals::GoalEventSignal>([this](const Signals::GoalEventSignal& s) {
    // A signal without a target, or with one that is no interactable, casts to null, which Remove
    // ignores.
    Remove(dynamic_cast<const IInteractableTarget*>(s.GoalTarget));
  }));
  _subscriptions.push_back(signalBus.Subscribe<GameManager::Signals::GameStateChangedSignal>(
      [this](const GameManager::Signals::GameStateChangedSignal& s) {
        if (s.NewGameState == GameManager::GameState::PreGameplay) AddOpenGoalTargets();
      }));
  _subscriptions.push_back(signalBus.Subscribe<TaskRemovedSignal>([this](const TaskRemovedSignal& s) {
    // A task removed with any other status leaves its object in the list.
    if (!s.Task || s.Task->GetStatus() != TaskManager::ETaskStatus::Finished) return;
    Remove(dynamic_cast<const IInteractableTarget*>(s.Task->GetTarget()));
  }));
}

// Covers destruction without Dispose; after Dispose the handle is empty and this does nothing.
GoalHighlightHandler::~GoalHighlightHandler() { StopHighlight(); }

void GoalHighlightHandler::Dispose() {
  _subscriptions.clear();
  StopHighlight();
}

void GoalHighlightHandler::Tick() {
  if (_gamePauseManager.IsPaused()) return;
  const float dt = _time.DeltaTime();
  if (_currentTime >= _timeout) {
    // This frame's time already counts towards the next pass; restarting from 0 would stretch each
    // interval by a frame.
    _currentTime = dt;
    StartHighlight();
  } else {
    _currentTime += dt;
  }
}

bool GoalHighlightHandler::IsListed(const Target* target) const {
  return std::find(_goalTargets.begin(), _goalTargets.end(), target) != _goalTargets.end();
}

void GoalHighlightHandler::Add(Target* target) {
  if (!IsListed(target)) _goalTargets.push_back(target);
}

void GoalHighlightHandler::Remove(const Target* target) {
  // An object outside the list must not stop the pass, and destruction signals arrive for those
  // too.
  if (!target || !IsListed(target)) return;
  std::erase(_goalTargets, target);
  // The pass walks its own copy of the list: it must not reach an object that has left it.
  StopHighlight();
}

void GoalHighlightHandler::AddOpenGoalTargets() {
  for (IGoal* goal : _goalManager.GetCurrentGoals())
    for (IGoalTarget* target : goal->GetGoalTargets())
      if (auto* interactable = dynamic_cast<Target*>(target)) Add(interactable);
  // Sorts the whole list, including objects that joined on creation; equal x keeps the order of
  // joining. Objects created afterwards go to the back.
  std::stable_sort(_goalTargets.begin(), _goalTargets.end(),
                   [](Target* a, Target* b) { return PositionX(a) < PositionX(b); });
}

void GoalHighlightHandler::StartHighlight() {
  StopHighlight();
  _highlightEnumerator = _asyncManager.StartRoutine(Highlight(_goalTargets));
}

void GoalHighlightHandler::StopHighlight() {
  if (!_highlightEnumerator) return;
  _asyncManager.StopRoutine(_highlightEnumerator);
  _highlightEnumerator = {};
}

// Takes the list by value so that the routine owns its copy: Add may grow `_goalTargets` while the
// routine waits. Five targets blink at about 0, 0.1, 0.2, 0.3 and 0.4 seconds.
Engine::Routine GoalHighlightHandler::Highlight(std::vector<Target*> targets) {
  for (Target* target : targets) {
    if (auto* notify = dynamic_cast<Entities::Interactable::IPlayerNotifyController*>(target))
      notify->NotifyHighlightGoal();
    co_await Engine::Seconds{SecondsBetweenObjects};
  }
}

}  // namespace Game::Managers::GoalManager
