#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::ResourceGuard {

// Binds ResourceGuard, one instance made now as a component on a new object "ResourceGuard".
class ResourceGuardInstaller final : public DI::Installer {
 public:
  explicit ResourceGuardInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::ResourceGuard
