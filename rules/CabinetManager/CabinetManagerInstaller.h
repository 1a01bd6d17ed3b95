#pragma once
#include <vector>

#include "platform/di/Installer.h"
#include "rules/CabinetManager/CabinetManager.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::Cabinet {

// Declares the cabinet signals and binds CabinetManager with the authored items, made when the
// scope is built.
class CabinetManagerInstaller final : public DI::Installer {
 public:
  struct InstallerSettings {
    std::vector<CabinetItemSettings> ItemSettings;
  };
  CabinetManagerInstaller(InstallerSettings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored fields: "ItemSettings" [{"Id", "Price"}].
  static InstallerSettings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  InstallerSettings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::Cabinet
