#pragma once
#include "platform/di/Installer.h"

namespace Game::UI {

// The object progress bars of the level scene. For now it declares the bars' start, change and stop
// signals, which the states fire; the bars and their managers come with the HUD's canvas.
class ProgressBarsInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI
