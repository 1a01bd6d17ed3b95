#pragma once
#include "frame/Configuration/ConfigurationManagerInstaller.h"
#include "kernel/Configuration/IniFile.h"
#include "kernel/Configuration/IniSection.h"
#include "kernel/Configuration/IniValue.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {
class ILog;
class IPackagedData;
}  // namespace Engine

namespace Game::Configuration {

// The named INI files of the packaged folder "cfg" (or the authored BasePath). Names match exactly.
class ConfigurationManager {
 public:
  // Loads every AutoLoad name. `packagedData` and `log` must outlive the registry.
  ConfigurationManager(const Engine::IPackagedData& packagedData,
                       const ConfigurationManagerInstaller::Settings& settings, Engine::ILog& log);

  // Reads "<BasePath>/<name>.ini" from the packaged data and holds it under `name`. A name already
  // held is left as it is; a file that is missing or cannot be read leaves the name unloaded, with
  // a warning naming the file (whoever asks for its values then takes their own defaults).
  void LoadFile(const std::string& name);
  bool FileExists(std::string_view name) const;
  // Throws IniFileNotLoadedException when the name is not held.
  IniFile& GetFile(std::string_view name);
  // The section of a held file; a missing section is created in that file.
  IniSection& GetSection(std::string_view file, std::string_view section);
  // The value, or IniValue::Default for a missing key.
  IniValue GetValue(std::string_view file, std::string_view section, std::string_view key);

 private:
  const Engine::IPackagedData& _packagedData;
  Engine::ILog& _log;
  std::string _basePath;
  std::map<std::string, IniFile, std::less<>> _files;
};

}  // namespace Game::Configuration
