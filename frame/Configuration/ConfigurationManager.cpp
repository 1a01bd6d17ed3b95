/*
 * Loads INI files from the packaged data by short name and serves their sections and values.
 * Missing, unreadable or refused files are logged and left out of the map, so loading goes on
 * without them. Lookups go through GetFile, which throws for a name that is not loaded; FileExists
 * tells beforehand.
 */
#include "frame/Configuration/ConfigurationManager.h"

#include <exception>
#include <optional>

#include "frame/Configuration/IniFileNotLoadedException.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"

namespace Game::Configuration {

ConfigurationManager::ConfigurationManager(const Engine::IPackagedData& packagedData,
                                           const ConfigurationManagerInstaller::Settings& settings, Engine::ILog& log)
    : _packagedData(packagedData), _log(log), _basePath(settings.BasePath) {
  while (!_basePath.empty() && _basePath.back() == '/') _basePath.pop_back();
  // Runs after the trailing slashes are cut from the base path, because LoadFile adds its own:
  // "config//" becomes "config".
  for (const auto& name : settings.AutoLoad) LoadFile(name);
}

void ConfigurationManager::LoadFile(const std::string& name) {
  // A loaded name is not read again, so changes made through GetFile survive a second call. A
  // failed name is not remembered and is tried anew.
  if (_files.find(name) != _files.end()) return;
  // Base path "config" and name "game" give "config/game.ini"; an empty base path gives
  // "game.ini".
  const std::string path = (_basePath.empty() ? std::string() : _basePath + "/") + name + ".ini";
  std::optional<std::string> text;
  std::string problem;
  try {
    text = _packagedData.ReadText(path);
    if (!text) problem = _packagedData.Exists(path) ? "cannot be read" : "is not in the packaged data";
  } catch (const std::exception& e) {
    // The reader may throw where the file is something else (a folder of that name, a broken archive).
    problem = std::string("cannot be read (") + e.what() + ")";
  }
  if (!text) {
    _log.WarningF("Configuration file {0} {1}; \"{2}\" stays unloaded and its values take their defaults", path,
                  problem, name);
    return;
  }
  // Parsed into a local object and stored only on success, so a refused file leaves no partial
  // content in the map.
  IniFile file;
  try {
    file.LoadText(*text);
  } catch (const IniLimitError& e) {
    _log.WarningF("Configuration file {0} is refused: {1}; \"{2}\" stays unloaded and its values take their defaults",
                  path, e.what(), name);
    return;
  }
  _files.emplace(name, std::move(file));
}

bool ConfigurationManager::FileExists(std::string_view name) const { return _files.find(name) != _files.end(); }

IniFile& ConfigurationManager::GetFile(std::string_view name) {
  auto it = _files.find(name);
  if (it == _files.end()) throw IniFileNotLoadedException();
  return it->second;
}

// The reference points into the stored file, so changes made through it are seen by later lookups.
IniSection& ConfigurationManager::GetSection(std::string_view file, std::string_view section) {
  return GetFile(file)[section];
}

IniValue ConfigurationManager::GetValue(std::string_view file, std::string_view section, std::string_view key) {
  return GetSection(file, section)[key];
}

}  // namespace Game::Configuration
