/*
 * Runs a countdown for one object and asks its notify controller for the goal highlight when the
 * time is up. Tick does the counting; the bus subscriptions made in the constructor redraw the
 * time or record whether a task for this object exists. ResetTimer is the one place that draws a
 * new time, from the settings the controller currently returns. The first countdown starts from
 * StartTimeout unless a signal redraws it earlier.
 */
#include "objects/HighlighterHandler/HighlighterHandler.h"

#include <memory>
#include <random>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Settings/HighlightSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable::Handlers {

namespace {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;
namespace TS = Managers::TaskManager::Signals;

// The handler's own random source, for a scope that binds none.
struct OwnRandom {
  // The container's single OwnRandom keeps the generator alive, while the handler holds only a
  // reference to it.
  std::shared_ptr<Engine::SeededRandom> Random;
};

}  // namespace

HighlighterHandler::HighlighterHandler(Managers::GameManager::GamePauseManager* gamePauseManager,
                                       IPlayerNotifyController& playerNotifyController, DI::SignalBus* signalBus,
                                       IInteractableTarget& interactableTarget,
                                       Managers::TaskManager::ITaskTarget& taskTarget, Engine::IRandom& random,
                                       const Engine::ITime& time)
    : _gamePauseManager(gamePauseManager),
      _playerNotifyController(playerNotifyController),
      _interactableTarget(interactableTarget),
      _taskTarget(taskTarget),
      _signalBus(signalBus),
      _random(random),
      _time(time) {
  // Without a bus the countdown still runs, but only a shown highlight redraws the time and no
  // task is ever noticed.
  if (!_signalBus) return;
  DI::SignalBus& bus = *_signalBus;
  // In the authored order; a level that lacks one of them gets the ones before it.
  if (!bus.IsDeclared<Signals::InteractionFinishedSignal>()) return;
  _subscriptions[0] = bus.Subscribe<Signals::InteractionFinishedSignal>([this] { ResetTimer(); });
  // Each missing signal ends the whole chain. If this one is undeclared, for example, the task
  // signals further down are not subscribed to either, and the task flag stays false.
  if (!bus.IsDeclared<Signals::StateChangedSignal>()) return;
  _subscriptions[1] = bus.Subscribe<Signals::StateChangedSignal>([this] { ResetTimer(); });
  if (!bus.IsDeclared<Signals::AviabilityChangedSignal>()) return;
  _subscriptions[2] = bus.Subscribe<Signals::AviabilityChangedSignal>([this] { ResetTimer(); });
  if (!bus.IsDeclared<GameStateChangedSignal>()) return;
  _subscriptions[3] = bus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    if (s.NewGameState == GameState::PreGameplay) ResetTimer();
  });
  if (!bus.IsDeclared<TS::TaskCreatedSignal>()) return;
  _subscriptions[4] = bus.Subscribe<TS::TaskCreatedSignal>([this](const TS::TaskCreatedSignal& s) {
    // Tasks of every object may pass over the bus, so the target's address is compared with this
    // object's own.
    if (s.Task && s.Task->GetTarget() == &_taskTarget) _isTaskCreated = true;
  });
  if (!bus.IsDeclared<TS::TaskRemovedSignal>()) return;
  _subscriptions[5] = bus.Subscribe<TS::TaskRemovedSignal>([this](const TS::TaskRemovedSignal& s) {
    if (!s.Task || s.Task->GetTarget() != &_taskTarget) return;
    // Losing the task also starts a fresh wait, so the highlight does not come from time left over
    // from before the task.
    _isTaskCreated = false;
    ResetTimer();
  });
}

void HighlighterHandler::Bind(DI::Container& container, const Engine::ITime& time) {
  // The condition limits this binding to the highlighter, so other classes in the scope do not
  // receive it.
  container.Bind<OwnRandom>()
      .FromMethod([](DI::Resolver&) { return OwnRandom{std::make_shared<Engine::SeededRandom>(std::random_device{}())}; })
      .AsSingle()
      .WhenInjectedInto<HighlighterHandler>();
  const Engine::ITime* clock = &time;
  container.BindInterfacesAndSelfTo<HighlighterHandler, DI::ITickable>()
      .FromMethod([clock](DI::Resolver& r) {
        // A random source bound in the scope takes precedence; the handler's own generator is
        // resolved only when there is none.
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        if (!random) random = r.Resolve<OwnRandom>().Random.get();
        return std::make_unique<HighlighterHandler>(
            r.TryResolve<Managers::GameManager::GamePauseManager>(), r.Resolve<IPlayerNotifyController>(),
            r.TryResolve<DI::SignalBus>(), r.Resolve<IInteractableTarget>(),
            r.Resolve<Managers::TaskManager::ITaskTarget>(), *random, *clock);
      })
      .AsSingle();
}

void HighlighterHandler::Tick() {
  const Settings::HighlightSettings* settings = _playerNotifyController.GetHighlightSettings();
  if (!settings || !settings->Enabled) return;
  if (_gamePauseManager && _gamePauseManager->IsPaused()) return;
  // Any of these returns freezes the countdown where it stands instead of resetting it. With 5
  // seconds left when the level is paused, 5 seconds remain afterwards unless a signal redraws the
  // time.
  if (!_interactableTarget.IsAvailable() || !_interactableTarget.IsInteractable() || _isTaskCreated) return;
  // The test comes before the count: the highlight shows on the first frame after the time ran out.
  if (_timeout < 0) {
    // Zero is not yet expired. From 1.0 with frames of 0.5, the count goes to 0.5, 0 and -0.5, and
    // the fourth frame shows the highlight.
    _playerNotifyController.NotifyHighlightGoal();
    ResetTimer();
  } else {
    _timeout -= _time.DeltaTime();
  }
}

void HighlighterHandler::Dispose() {
  for (DI::Subscription& subscription : _subscriptions) subscription = {};
}

// When the current state has no settings the old time is kept, and Tick does not count it down
// until settings are present and enabled again.
void HighlighterHandler::ResetTimer() {
  // A state without highlight settings has nothing to time.
  const Settings::HighlightSettings* settings = _playerNotifyController.GetHighlightSettings();
  if (!settings) return;
  _timeout = settings->GetRandomTime(_random);
}

}  // namespace Game::Entities::Interactable::Handlers
