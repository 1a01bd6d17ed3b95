#pragma once
#include "platform/di/Installer.h"

namespace Game::Managers::ResourceManager {

// The level scene's stock: declares ResourceChangedSignal and binds ResourceManager, made when
// the scene's scope is built.
class ResourceManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Managers::ResourceManager
