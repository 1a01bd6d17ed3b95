/*
 * Ties the inherited producing-bar logic to the worker start, stop and speed signals alone, so
 * this manager does not react to other producers.
 */
#include "hud/WorkerProducingBar/WorkerProducingBarManager.h"

#include "kernel/ProgressBars/ProgressBarSignals.h"

namespace Game::UI::WorkerProducingBar {

void WorkerProducingBarManager::Initialize() {
  SubscribeKind<Signals::WorkerProducingStartSignal, Signals::WorkerProducingStopSignal,
                Signals::WorkerProducingSpeedChangedSignal>();
}

void WorkerProducingBarManager::Dispose() { ProducingBarManager::Dispose(); }

}  // namespace Game::UI::WorkerProducingBar
