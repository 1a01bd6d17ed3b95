#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::UI {

// The level scene's resource choice until the HUD's chooser comes: declares the two choice signals
// and binds the stand-in that answers them.
class ResourcesChooserStandInInstaller final : public DI::Installer {
 public:
  explicit ResourcesChooserStandInInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::UI
