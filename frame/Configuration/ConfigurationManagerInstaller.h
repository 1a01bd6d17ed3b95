#pragma once
#include <string>
#include <vector>

#include "platform/di/Installer.h"

namespace Engine {
class FieldReader;
class ILog;
class IPackagedData;
}  // namespace Engine

namespace Game::Configuration {

// Binds the configuration registry, made when the scope is built so that its AutoLoad files are read
// before anyone asks for a value (the language choice does, at start).
class ConfigurationManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    // Folder of the INI files inside the packaged data.
    std::string BasePath = "cfg";
    // Names loaded when the registry is made ("main" reads "<BasePath>/main.ini").
    std::vector<std::string> AutoLoad;
  };

  // `packagedData` and `log` must outlive the scope.
  ConfigurationManagerInstaller(Settings settings, const Engine::IPackagedData& packagedData, Engine::ILog& log)
      : _settings(std::move(settings)), _packagedData(packagedData), _log(log) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "BasePath" and "AutoLoad" (file names).
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  const Engine::IPackagedData& _packagedData;
  Engine::ILog& _log;
};

}  // namespace Game::Configuration
