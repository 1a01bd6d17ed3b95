#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::FreeSpaceManager {

// Declares SpaceErrorSignal and binds FreeSpaceManager (one instance, made when the scope is
// built, as itself and its interfaces). The scope chain must already bind Storage::IDiskSpace,
// GameManager, the signal bus and Interfaces::IErrorWindowOpener.
class FreeSpaceManagerInstaller final : public DI::Installer {
 public:
  explicit FreeSpaceManagerInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::FreeSpaceManager
