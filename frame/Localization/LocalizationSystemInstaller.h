#pragma once
#include <string>
#include <vector>

#include "frame/Localization/LocalizationAsset.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Localization {

class IDeviceLanguage;

// Declares LocalizationChangedSignal and binds the tables, the fallback id and LocalizationSystem,
// which is made when the scope is built and chooses the language at its initialisation. Without a
// configuration registry in the scope, no configured language counts.
class LocalizationSystemInstaller final : public DI::Installer {
 public:
  struct Settings {
    std::vector<LocalizationAsset> LocalizationAssets;
    std::string DefaultId = "en";
    // "DefaultId" only: the tables are loaded by ReadSettings.
    static const Engine::FieldTable<Settings>& Fields();
  };

  // `deviceLanguage` must outlive the scope.
  LocalizationSystemInstaller(Settings settings, Context::InstallContext& context, const IDeviceLanguage& deviceLanguage)
      : _settings(std::move(settings)), _context(context), _deviceLanguage(deviceLanguage) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "LocalizationAssets" (paths of the tables, each {"Id", "Keys", "Values"}) and
  // "DefaultId". A table that is missing or malformed is logged with its path and left out.
  static Settings ReadSettings(const Engine::FieldReader& fields, Context::InstallContext& context);

 private:
  Settings _settings;
  Context::InstallContext& _context;
  const IDeviceLanguage& _deviceLanguage;
};

}  // namespace Game::Localization
