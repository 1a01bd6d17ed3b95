#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::UI {

// The level scene's HUD: binds UITimeDisplay (also as IUITimeDisplay), the spell bar's UISpellBar
// (also as IUISpellBar) and the interaction bars' InteractionBarManager (also as
// IInteractionBarManager).
class UITimeDisplayInstaller final : public DI::Installer {
 public:
  explicit UITimeDisplayInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::UI
