#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::UI::MapPortal {

// On a portal's object: binds the portal found there, so that its scope initialises it.
class MapPortalInstaller final : public DI::Installer {
 public:
  explicit MapPortalInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

// On a ring's object: binds the ring found there.
class FxPortalInstaller final : public DI::Installer {
 public:
  explicit FxPortalInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::UI::MapPortal
