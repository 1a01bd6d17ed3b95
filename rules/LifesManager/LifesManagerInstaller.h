#pragma once
#include "platform/di/Installer.h"
#include "rules/LifesManager/LifesManager.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::LifesManager {

// Declares the lives signals and binds LifesManager, made when the scope is built.
class LifesManagerInstaller final : public DI::Installer {
 public:
  struct InstallerSettings {
    LifesManager::Settings Settings;
  };
  LifesManagerInstaller(InstallerSettings settings, Context::InstallContext& context)
      : _settings(settings), _context(context) {}
  // Authored fields: "Settings" {"MaxLifesCount", "MinuteRestoreOneLife"}.
  static InstallerSettings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  InstallerSettings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::LifesManager
