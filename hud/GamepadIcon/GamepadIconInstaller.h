#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::UI {

// Binds GamepadIcon, one shared instance made at once, for the windows and HUD parts of its scope;
// a scope without an icon locator gets none.
class GamepadIconInstaller final : public DI::Installer {
 public:
  explicit GamepadIconInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::UI
