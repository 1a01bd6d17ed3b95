/*
 * Produces resources in repeated cycles for as long as workers are held inside. A worker's
 * pipeline walks it in, hides it and adds it to the held list, which lets Tick count. The
 * interaction callbacks keep a separate worker count, which sets the yield, the bar and the
 * visible child object. Speed and frost meet in one multiplier that scales the countdown. The held
 * list decides whether time runs, the count decides how much is given, so a change to one has to
 * consider the other.
 */
#include "states/DroppableProducingProviderState/DroppableProducingProviderState.h"

#include <algorithm>

#include "kernel/FXFloatingResourcesManager/IFXFloatingResourcesManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Interactable/IPathController.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "states/BaseState/StateRefusal.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"
#include "workers/ai/AIController.h"

namespace Game::Entities::Interactable::States {

namespace DB = UI::DroppableBar::Signals;
using Managers::BoosterManager::BoosterArgument;
using Managers::BoosterManager::BoosterType;
using Managers::TaskManager::ETaskStatus;
using Workers::IAIFacade;

void DroppableProducingProviderState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  _steps.Resolve(resolver);
  _gameManager = resolver.TryResolve<Managers::GameManager::IGameManager>();
  _log = &Component::GetGameObject().GetWorld().Log();
  // The child order matters: the child at index n is shown for n workers, so the first one stands
  // for an empty building.
  _countViews = Component::GetGameObject().Children();
}

float DroppableProducingProviderState::CycleSeconds() const { return BalanceSettings ? BalanceSettings->FloatParam0 : 0.0f; }

bool DroppableProducingProviderState::IsGameplay() const {
  return _gameManager && _gameManager->GetCurrentState() == Managers::GameManager::GameState::Gameplay;
}

void DroppableProducingProviderState::Enter() {
  // The building switches off the objects of stages that are not current, so the stage turns its
  // own back on.
  Component::GetGameObject().SetActive(true);
  BaseState::Enter();
  _currentTimeout = CycleSeconds();
  auto* bus = _services.SignalBus;
  if (bus && bus->IsDeclared<Signals::FrozenStateChangedSignal>())
    _frozenStateChanged = bus->Subscribe<Signals::FrozenStateChangedSignal>(
        [this](const Signals::FrozenStateChangedSignal& signal) { OnFrozenStateChanged(signal); });
  UpdateState();
}

void DroppableProducingProviderState::Exit() {
  BaseState::Exit();
  _frozenStateChanged = {};
}

void DroppableProducingProviderState::UpdateState() {
  if (_countViews.empty()) return;
  // With four children, two workers show child 2 and six workers show child 3, with one warning.
  int shown = std::max(_currentWorkerCount, 0);
  const int last = static_cast<int>(_countViews.size()) - 1;
  if (shown > last) {
    if (!_warnedCount && _log) {
      _warnedCount = true;
      _log->WarningF("DroppableProducingProviderState: the object {} shows counts up to {} and holds {}; the last is shown",
                     FacadePath(*this), last, shown);
    }
    shown = last;
  }
  // Hiding all of them first leaves exactly one visible, whichever was shown before.
  for (Engine::GameObject* view : _countViews) view->SetActive(false);
  _countViews[static_cast<size_t>(shown)]->SetActive(true);
}

void DroppableProducingProviderState::Tick() {
  // An empty building or a pause in gameplay keeps the remaining time, so the cycle continues
  // where it stopped.
  if (!IsGameplay() || _workers.empty()) return;
  // A multiplier of 2 finishes a 10 second cycle in 5 seconds, and 0 holds it still.
  _currentTimeout -= Component::GetGameObject().GetWorld().Time().DeltaTime() * _currentMultiplier;
  if (_currentTimeout >= 0) return;
  // The old bar is stopped before the yield is given, and the new one starts only after the
  // timeout is full again.
  FireStopped();
  DropResources();
  Restart();
  FireCount(true);
}

void DroppableProducingProviderState::DropResources() {
  const ResourceStacks give = GetGiveResources();
  if (_services.ResourceManager) _services.ResourceManager->Push(give);
  if (_services.FXFloatingResourcesManager)
    _services.FXFloatingResourcesManager->DropResources(give, Component::GetGameObject().Position(), false);
  PlayClip(AudioSettings.Special1);
}

// Time overshot in the last frame is not carried over: a timeout of -0.05 goes back to the full
// cycle.
void DroppableProducingProviderState::Restart() { _currentTimeout = CycleSeconds(); }

BaseState::ResourceStacks DroppableProducingProviderState::GetGiveResources() {
  ResourceStacks give;
  if (!BalanceSettings) return give;
  // The yield grows with the workers: a stack of 3 gives 6 for two of them. The count is read when
  // the cycle ends, so a worker who joined late adds a full share.
  for (const ResourceStack& stack : BalanceSettings->Give) give.push_back(stack * _currentWorkerCount);
  return give;
}

void DroppableProducingProviderState::FireCount(bool started) {
  auto* bus = _services.SignalBus;
  if (!bus) return;
  DB::DroppableProducingStartSignal record{this, _currentWorkerCount, CycleSeconds(), _currentMultiplier};
  if (started) {
    bus->FireIfDeclared(record);
  } else {
    DB::DroppableProducingChangedSignal changed;
    // The changed signal extends the start signal, so copying the base part gives both the same
    // contents.
    static_cast<DB::DroppableProducingStartSignal&>(changed) = record;
    bus->FireIfDeclared(changed);
  }
}

void DroppableProducingProviderState::FireStopped() {
  if (_services.SignalBus) _services.SignalBus->FireIfDeclared(DB::DroppableProducingStopSignal{this});
}

void DroppableProducingProviderState::OnInteractionStarted() {
  // Only the first worker starts a bar and a fresh cycle. Later ones raise the count while the
  // running cycle goes on undisturbed.
  if (_currentWorkerCount == 0) {
    _isInteractaion = true;
    _currentWorkerCount = 1;
    FireCount(true);
    _currentTimeout = CycleSeconds();
    if (FXSettings.OnStarted) {
      Engine::Vec3 at = Component::GetGameObject().Position();
      at.z -= 2;
      PlayEffect(FXSettings.OnStarted, at, BalanceSettings ? BalanceSettings->InteractionTime : 0);
    }
  } else {
    ++_currentWorkerCount;
    FireCount(false);
  }
  UpdateState();
}

void DroppableProducingProviderState::OnInteractionFinished(int) {
  const int was = _currentWorkerCount;
  _currentWorkerCount = std::max(0, _currentWorkerCount - 1);
  // Tests the count from before the decrement, so the stop is sent only on the step from 1 to 0.
  // The clamp above keeps an extra finish from making the count negative.
  if (was == 1) {
    _isInteractaion = false;
    FireStopped();
    PlayClip(AudioSettings.Finish);
  } else {
    FireCount(false);
  }
  UpdateState();
}

void DroppableProducingProviderState::SetSpeedMultiplier(float multiplier) {
  // The requested speed is stored even while frozen. If 1.5 is set during frost, the countdown
  // stays at 0 and runs at 1.5 after the thaw.
  _speedMultiplier = multiplier;
  _currentMultiplier = _isFrozen ? 0.0f : multiplier;
}

bool DroppableProducingProviderState::TrySetSpeedMultiplier(float multiplier) {
  SetSpeedMultiplier(multiplier);
  return true;
}

void DroppableProducingProviderState::AppliedBooster(BoosterType boosterType, const std::vector<BoosterArgument>& args) {
  BaseState::AppliedBooster(boosterType, args);
  if (boosterType != BoosterType::Acceleration || args.empty()) return;
  // A first argument of another type than float is ignored and the current speed stays.
  if (const float* rate = std::get_if<float>(&args[0])) SetSpeedMultiplier(*rate);
}

void DroppableProducingProviderState::OnFrozenStateChanged(const Signals::FrozenStateChangedSignal& signal) {
  auto* path = _services.PathController;
  // The signal names a way point, so a stage reacts only when its own path controller recognises
  // that point.
  if (!path || !path->CheckWayPoint(signal.Point)) return;
  _isFrozen = signal.Flag;
  // Passing the stored speed back in recomputes the effective multiplier for the new frost flag.
  SetSpeedMultiplier(_speedMultiplier);
}

void DroppableProducingProviderState::ProvisionCustomPipeline(AI::AIController& queue, Managers::TaskManager::Task& task,
                                                              IAIFacade& aiFacade, float, bool isPrimaryMode) {
  // Checked before anything is queued, since the factories used below are null when they could not
  // be resolved.
  if (!_steps.Ready(*_log, FacadePath(*this))) return;
  const auto handle = _steps.Handle(task, aiFacade);
  auto* bus = _services.SignalBus;
  _steps.Do(queue, [](IAIFacade&) {});
  queue.PushTask(_steps.MoveWithCancel->Create(Component::GetGameObject().Position(), 0,
                                               [this, handle, isPrimaryMode](IAIFacade&) {
                                                 // Only the primary worker cancels the shared task;
                                                 // the others can drop out without ending it.
                                                 if (isPrimaryMode) _steps.SetStatus(handle, ETaskStatus::Cancelled);
                                               }));
  // While hidden, the worker is already placed where it will come out.
  const Engine::Vec3 exit = GetWorkerExitPosition(_counter);
  queue.PushTask(_steps.Teleport->Create(Engine::Vec2{exit.x, exit.y}));
  // Advanced for each worker provisioned, so consecutive workers get consecutive exits. The exit
  // is fixed now, while queuing, not on arrival.
  ++_counter;
  if (isPrimaryMode) {
    // Queued only for the primary worker, so the shared task passes through these two statuses
    // once.
    _steps.Status(queue, handle, ETaskStatus::WaitingOthers);
    _steps.Status(queue, handle, ETaskStatus::WaitingCancel);
  }
  // This step and the next capture the stage itself, so it has to outlive the queue that holds
  // them.
  _steps.Do(queue, [this, bus](IAIFacade& worker) {
    worker.GetViewController().SetVisibility(false);
    // From here on Tick sees a worker and the cycle runs. The pointer must leave the list again
    // through Forget or GetWorker.
    _workers.push_back(&worker);
    if (bus) bus->FireIfDeclared(Signals::StateChangedSignal{});
  });
  queue.PushTask(_steps.WaitAndFunction->Create([this, handle, isPrimaryMode, bus](IAIFacade& worker) {
    // Forget answers false when GetWorker has already taken this worker out, and then no second
    // state change is announced.
    if (Forget(worker) && bus) bus->FireIfDeclared(Signals::StateChangedSignal{});
    if (isPrimaryMode) _steps.SetStatus(handle, ETaskStatus::Cancelled);
  }));
}

}  // namespace Game::Entities::Interactable::States
