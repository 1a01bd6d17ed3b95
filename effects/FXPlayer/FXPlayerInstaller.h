#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::FX {

// The level scene's effects: binds FXPlayer (also as IFXPlayer) and FXFlyingGoalManager (also as
// IFXFlyingGoalManager), FXDropResourcesManager and FXFloatingResourcesManager (also as their interfaces).
class FXPlayerInstaller final : public DI::Installer {
 public:
  explicit FXPlayerInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::FX
