#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::CancelManager {

// The level's undo stack: declares CancelCommandCreatedSignal; binds CancelManager and
// CancelCommandFactory, each made with the scene, and the six command factories for the factory.
// Until the bonus rules come, it also declares the bonus start and stop signals the stack hears.
class CancelManagerInstaller final : public DI::Installer {
 public:
  explicit CancelManagerInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::CancelManager
