#pragma once
#include "platform/di/Installer.h"

namespace Game::Analytics {

// Binds AnalyticsGlobalContext, AnalyticsLevelContext and the analytics group of the application
// scope, all created when the scope is built. No analytics service is bound yet.
class AnalyticsInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Analytics
