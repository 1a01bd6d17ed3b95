#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Analytics {

// Binds AnalyticsGlobalContext, AnalyticsLevelContext and the analytics group of the application
// scope, all created when the scope is built.
class AnalyticsInstaller final : public DI::Installer {
 public:
  explicit AnalyticsInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Analytics
