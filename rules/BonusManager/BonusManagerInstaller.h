#pragma once
#include <vector>

#include "kernel/BonusManager/BonusPlayerSettings.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::BonusManager {

// One authored pair: the record of a new profile and the rules of the kind.
struct BonusSettings {
  BonusPlayerSettings PlayerSettings;
  BonusBalanceSettings BalanceSettings;
  void AssociateType() { BalanceSettings.Type = PlayerSettings.Type; }
};

// Declares the bonus signals and binds BonusManager (with the authored defaults and rules), the two
// bonus factories and BonusAviabilityHandler, made when the scope is built.
class BonusManagerInstaller final : public DI::Installer {
 public:
  struct InstallerSettings {
    std::vector<BonusSettings> Settings;
  };
  BonusManagerInstaller(InstallerSettings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored fields: "Settings" [{"PlayerSettings": {"CountBonus", "Type", "State"}, "BalanceSettings":
  // {"UnlockLevel", "Time", "Multiplier"}}], types and states by name.
  static InstallerSettings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  InstallerSettings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::BonusManager
