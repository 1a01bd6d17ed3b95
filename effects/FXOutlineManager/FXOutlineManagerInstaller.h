#pragma once
#include "platform/di/Installer.h"

namespace Game::FX {

// The level scene's outlines: binds FXOutlineManager (also as IFXOutlineManager), made at once so it
// hears the level end from the start.
class FXOutlineManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::FX
