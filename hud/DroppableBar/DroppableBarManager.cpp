/*
 * Runs two sets of timed bars from signals, one for droppable producers and one for sites shared
 * by several workers. A start signal takes a bar, sets its worker count and ties its button to the
 * state; a change signal adjusts the running entry, and a stop signal removes it. A click goes the
 * other way, from the bar through the state's worker handler to the worker. Both sets share one
 * clock and are emptied together.
 */
#include "hud/DroppableBar/DroppableBarManager.h"

#include "hud/ProgressBars/BarAnchors.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IProgressProvider.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Workers/IWorker.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "states/BaseState/BaseState.h"

namespace Game::UI::DroppableBar {

using Entities::Interactable::Interfaces::IProgressProvider;
using Entities::Interactable::Interfaces::IWorkerHandlerProvider;

void DroppableBar::SetTarget(Entities::Interactable::States::BaseState* target) {
  // Cancel is virtual, so a SeveralWorkerBar applies its own rule through this same listener. The
  // raw target is kept in the listener, so the state must stay alive until the bar is despawned.
  if (auto* button = GetButton()) _click = button->AddListener([this, target] { Cancel(target); });
}

// Pooled bars are reused for other states. A listener left behind would make a click on the new
// bar cancel a worker of the old state as well.
void DroppableBar::Despawned() {
  _click = {};
  if (auto* button = GetButton()) button->RemoveAllListeners();
}

void DroppableBar::Cancel(Entities::Interactable::States::BaseState* target) {
  // A null target, or a state that does not provide a worker handler, gives null here and the
  // click does nothing.
  auto* handler = dynamic_cast<IWorkerHandlerProvider*>(target);
  Entities::Workers::IWorker* worker = handler ? handler->GetWorker() : nullptr;
  if (!worker) return;
  worker->CancelTask();
  worker->GoToSpawnPoint(handler->GetWorkerSpawnPosition());
}

void SeveralWorkerBar::Cancel(Entities::Interactable::States::BaseState* target) {
  auto* handler = dynamic_cast<IWorkerHandlerProvider*>(target);
  auto* progress = dynamic_cast<IProgressProvider*>(target);
  // Progress is required along with the handler because the rule below reads it for a lone worker.
  Entities::Workers::IWorker* worker = handler && progress ? handler->GetWorker() : nullptr;
  if (!worker) return;
  const int workers = handler->GetCurrentWorkerCount();
  // The last worker may only be called off before half the work is done.
  if (workers >= 2 || (workers == 1 && progress->GetCurrentProgress() < 0.5f)) worker->CancelTask();
}

void DroppableBarManager::Initialize() {
  namespace S = Signals;
  _subscriptions.push_back(_signalBus.Subscribe<S::DroppableProducingStartSignal>([this](const S::DroppableProducingStartSignal& s) {
    if (!s.State) return;
    // Timeout and MaxTimeout both take Value, so the bar starts with its whole time ahead. The
    // cast holds because the installer hands this set a pool of DroppableBar.
    auto& bar = static_cast<DroppableBar&>(_bars.Start(
        s.State, RoundAnchorOf(*s.State), {.Timeout = s.Value, .MaxTimeout = s.Value, .Speed = s.Speed, .WorkerCount = s.WorkerCount}));
    bar.SetCount(s.WorkerCount);
    bar.SetTarget(s.State);
  }));
  _subscriptions.push_back(_signalBus.Subscribe<S::DroppableProducingChangedSignal>([this](const S::DroppableProducingChangedSignal& s) {
    // A change for a state without a bar is ignored. Timeout is left alone, so new workers alter
    // the speed from here on without restarting the bar.
    auto* entry = _bars.Find(s.State);
    if (!entry) return;
    entry->View->SetCount(s.WorkerCount);
    entry->Data.Speed = s.Speed;
    entry->Data.WorkerCount = s.WorkerCount;
  }));
  _subscriptions.push_back(_signalBus.Subscribe<S::DroppableProducingStopSignal>(
      [this](const S::DroppableProducingStopSignal& s) { _bars.Stop(s.State); }));
  _subscriptions.push_back(_signalBus.Subscribe<S::SeveralWorkerInteractStartSignal>([this](const S::SeveralWorkerInteractStartSignal& s) {
    if (!s.State) return;
    // These views are SeveralWorkerBar; the cast to their base is enough, since only SetCount and
    // SetTarget are needed.
    auto& bar = static_cast<DroppableBar&>(_severalWorkerBars.Start(
        s.State, RoundAnchorOf(*s.State),
        {.Timeout = s.Value, .MaxTimeout = s.Value, .Speed = s.Speed, .WorkerCount = s.WorkerCount,
         .WorkerKoef = s.WorkerKoef, .SeveralWorkers = true}));
    bar.SetCount(s.WorkerCount);
    bar.SetTarget(s.State);
  }));
  _subscriptions.push_back(_signalBus.Subscribe<S::SeveralWorkerInteractChangedSignal>([this](const S::SeveralWorkerInteractChangedSignal& s) {
    auto* entry = _severalWorkerBars.Find(s.State);
    if (!entry) return;
    entry->View->SetCount(s.WorkerCount);
    entry->Data.Speed = s.Speed;
    entry->Data.WorkerCount = s.WorkerCount;
    // The coefficient travels with the speed and count, so all three have to be refreshed
    // together.
    entry->Data.WorkerKoef = s.WorkerKoef;
  }));
  _subscriptions.push_back(_signalBus.Subscribe<S::SeveralWorkerInteractStopSignal>(
      [this](const S::SeveralWorkerInteractStopSignal& s) { _severalWorkerBars.Stop(s.State); }));
  using Managers::GameManager::GameState;
  using Managers::GameManager::Signals::GameStateChangedSignal;
  _subscriptions.push_back(_signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    // Other state changes leave the bars in place; Tick simply stops counting while the clock is
    // out of play.
    if (s.NewGameState != GameState::GameOver && s.NewGameState != GameState::Victory) return;
    _bars.RemoveAll();
    _severalWorkerBars.RemoveAll();
  }));
}

void DroppableBarManager::Tick() {
  if (!_clock.InPlay()) return;
  _bars.Tick(_clock.DeltaTime());
  _severalWorkerBars.Tick(_clock.DeltaTime());
}

void DroppableBarManager::Dispose() {
  // Subscriptions go first, so no signal can start a new bar once the sets are being emptied.
  _subscriptions.clear();
  _bars.RemoveAll();
  _severalWorkerBars.RemoveAll();
}

}  // namespace Game::UI::DroppableBar
