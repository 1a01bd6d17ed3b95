#pragma once
#include "platform/di/Installer.h"

namespace Game::Managers::SaveManager {

// Binds the save manager under ISaveManager and its own type, created when the scope is built so
// the storages exist before anyone asks. For now the manager is the in-memory one.
class SaveManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Managers::SaveManager
