#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::LevelSettingsManager {

// Binds LevelSettingsManager (made when the application scope is built) and the remote
// configuration it reads, from the packaged file RemoteConfig names.
class LevelSettingsManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    std::string RemoteConfig = "cfg/remote_config.json";
    static const Engine::FieldTable<Settings>& Fields();
  };
  LevelSettingsManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored fields: "RemoteConfig" (a packaged file path).
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::LevelSettingsManager
