/*
 * Declares the progress bar signals on the container's bus, so the bus must be resolvable when
 * this runs.
 */
#include "hud/ProgressBars/ProgressBarsInstaller.h"

#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::UI {

void ProgressBarsInstaller::InstallBindings(DI::Container& container) {
  DeclareProgressBarSignals(container.Resolve<DI::SignalBus>());
}

}  // namespace Game::UI
