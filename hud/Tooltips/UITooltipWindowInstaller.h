#pragma once
#include "platform/di/Installer.h"

namespace Game::UI::Tooltip {

// The tooltip panel of the run: the UITooltipWindow found on the global canvas (so it must run after
// the global canvas's installer), injected when the application scope starts. A global canvas
// without one fails then, naming the canvas.
class UITooltipWindowInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Tooltip
