#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Analytics {

// Binds SocialKitInitializer once, so that the social kit starts when the application scope
// initialises. The analytics installer must have bound the kit.
class SocialKitInstaller final : public DI::Installer {
 public:
  explicit SocialKitInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Analytics
