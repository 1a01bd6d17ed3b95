#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::LevelCompletedManager {

// Binds LevelCompletedManager (made when the application scope is built) and declares
// LevelCompletedSignal.
class LevelCompletedInstaller final : public DI::Installer {
 public:
  explicit LevelCompletedInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::LevelCompletedManager
