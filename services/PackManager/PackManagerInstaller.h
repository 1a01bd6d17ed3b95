#pragma once
#include "platform/di/Installer.h"

namespace Game::Managers::PackManager {

// Binds PackManager as one shared instance of the application scope.
class PackManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Managers::PackManager
