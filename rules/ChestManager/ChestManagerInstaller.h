#pragma once
#include "platform/di/Installer.h"
#include "rules/ChestManager/ChestManager.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::ChestManager {

// Binds ChestManager with the authored chest sets, made when the scope is built. Draws come from
// the scope's IRandom when one is bound (tests seed it), else from a source of the manager's own.
class ChestManagerInstaller final : public DI::Installer {
 public:
  struct InstallerSettings {
    ::Game::Managers::ChestManager::ChestSetSettings ChestSetSettings;
  };
  ChestManagerInstaller(InstallerSettings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored fields: "ChestSetSettings" {"StarChestSets", "LevelChestSets": [{"ChestItems": [{"ItemType",
  // "Count", "Weight"}]}], "LevelCompleteCount"}. A set without items is refused, naming it.
  static InstallerSettings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  InstallerSettings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::ChestManager
