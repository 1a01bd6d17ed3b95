#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::AsyncManager {

// Binds AsyncManager, a new component on a new object "AsyncManager" of the application scope.
class AsyncProcessorInstaller final : public DI::Installer {
 public:
  explicit AsyncProcessorInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::AsyncManager
