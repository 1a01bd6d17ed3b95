#pragma once
#include <vector>

#include "platform/di/Installer.h"
#include "rules/BuildingManager/BuildingsAsset.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
class ILog;
}

namespace Game::Managers::BuildingManager {

// The level scene's building registry: picks the buildings asset of the active profile's current
// level from the authored ones and binds BuildingManager with it, made when the scene's scope is
// built.
class BuildingManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    std::vector<BuildingsAsset> buildingsAssets;
    static const Engine::FieldTable<Settings>& Fields();
  };
  explicit BuildingManagerInstaller(Settings settings) : _settings(std::move(settings)) {}
  // The registry tells the engine's log of a level authored wrong.
  BuildingManagerInstaller(Settings settings, Context::InstallContext& context);
  // Authored fields: "buildingsAssets" (an array of BuildingsAsset records).
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Engine::ILog* _log = nullptr;
};

}  // namespace Game::Managers::BuildingManager
