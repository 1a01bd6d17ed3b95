#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::UI {

// Binds the recording cancel buttons, unless the scene binds the real ones already.
class CancelButtonStandInInstaller final : public DI::Installer {
 public:
  explicit CancelButtonStandInInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::UI
