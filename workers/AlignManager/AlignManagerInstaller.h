#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::AlignManager {

// The level scene's depth sorter: binds AlignManager.
class AlignManagerInstaller final : public DI::Installer {
 public:
  explicit AlignManagerInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::AlignManager
