/*
 * Shows one hint while a matching worker is being dragged and takes it away on the drop.
 * Initialize subscribes to the drag, drop and game-state signals; the game-state one supplies the
 * select source that the drag handler needs, so no hint can appear before the level has reached
 * PreGameplay. The reference to the current hint is the shared state: it blocks a second hint and
 * tells the drop handler what to remove.
 */
#include "objects/Handlers/NeedWaterHintHandler.h"

#include <memory>

#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IPathController.h"
#include "kernel/Interactable/ISelectStateProvider.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/UIHint/IHintProvider.h"
#include "kernel/UIHint/IUIHint.h"
#include "kernel/UIHint/IUIHintManager.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorker.h"
#include "objects/Select/SelectSource.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable::Handlers {

namespace InputSignals = Managers::InputManager::Signals;
using Managers::GameManager::Signals::GameStateChangedSignal;

void NeedWaterHintHandler::Bind(DI::Container& container) {
  // Only the hint manager is optional. The other dependencies are fetched with Resolve, so a scope
  // that has a hint manager must supply them too.
  if (!container.HasBinding<UI::IUIHintManager>()) return;
  container.BindInterfacesAndSelfTo<NeedWaterHintHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<NeedWaterHintHandler>(r.Resolve<DI::SignalBus>(), r.Resolve<UI::IHintProvider>(),
                                                      r.Resolve<Managers::TaskManager::ITaskTarget>(),
                                                      r.Resolve<UI::IUIHintManager>(),
                                                      r.Resolve<Interfaces::IPathController>());
      })
      .AsSingle()
      .NonLazy();
}

NeedWaterHintHandler::NeedWaterHintHandler(DI::SignalBus& signalBus, UI::IHintProvider& hintProvider,
                                           Managers::TaskManager::ITaskTarget& taskTarget,
                                           UI::IUIHintManager& uiHintManager,
                                           Interfaces::IPathController& pathController)
    : _signalBus(signalBus),
      _hintProvider(hintProvider),
      _taskTarget(taskTarget),
      _uiHintManager(uiHintManager),
      _pathController(pathController) {}

// Each signal is subscribed to only if the bus declares it. Without the game-state signal the
// select source stays null and drags show nothing.
void NeedWaterHintHandler::Initialize() {
  if (_signalBus.IsDeclared<InputSignals::WorkerDragedSignal>())
    _workerDraged = _signalBus.Subscribe<InputSignals::WorkerDragedSignal>(
        [this](const InputSignals::WorkerDragedSignal& signal) { OnWorkerDraged(signal); });
  if (_signalBus.IsDeclared<InputSignals::WorkerDropedSignal>())
    _workerDroped = _signalBus.Subscribe<InputSignals::WorkerDropedSignal>([this] { OnWorkerDroped(); });
  if (_signalBus.IsDeclared<GameStateChangedSignal>())
    _gameStateChanged = _signalBus.Subscribe<GameStateChangedSignal>(
        [this](const GameStateChangedSignal& signal) { OnGameStateChanged(signal); });
}

void NeedWaterHintHandler::Dispose() {
  _workerDraged.Unsubscribe();
  _workerDroped.Unsubscribe();
  _gameStateChanged.Unsubscribe();
  // The spot goes with its scope: its hint must not stay behind.
  OnWorkerDroped();
}

// The select source is looked up on entering PreGameplay rather than in the constructor, and again
// each time that state is announced; other states leave the pointer as it is.
void NeedWaterHintHandler::OnGameStateChanged(const GameStateChangedSignal& signal) {
  if (signal.NewGameState != Managers::GameManager::GameState::PreGameplay) return;
  _selectStateProvider = Interfaces::FindSelectSource(_pathController);
}

void NeedWaterHintHandler::OnWorkerDraged(const InputSignals::WorkerDragedSignal& signal) {
  // The worker dragged is the worker whose AI the facade drives.
  const auto* worker = dynamic_cast<const Workers::IWorker*>(signal.Facade);
  // A null facade, or one that is not a worker, makes the cast yield null and ends here.
  if (!worker || worker->GetWorkerType() != _taskTarget.GetWorkerType()) return;
  // The last test keeps repeated drags from requesting another hint: overwriting the reference
  // would leave the earlier hint with nothing to remove it by.
  if (!_selectStateProvider || _selectStateProvider->IsBlocked() || _currentHint) return;
  _currentHint = _uiHintManager.GetHint(_hintProvider, UI::UIHintType::NeedWater);
  _currentHint.Hint->FitToScreen();
}

void NeedWaterHintHandler::OnWorkerDroped() {
  if (!_currentHint) return;
  // The reference is copied and cleared before the manager is called, so IsShowing is already
  // false during the removal and a nested call would return early instead of removing the same
  // hint twice.
  const UI::UIHintRef hint = _currentHint;
  _currentHint = {};
  _uiHintManager.RemoveHint(hint);
}

}  // namespace Game::Entities::Interactable::Handlers
