#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Managers::PackManager {

// The platform folder of every pack path and address; the folder name is the value's name.
enum class PlatformSyffix : int32_t { Windows = 0, OSX = 1, IOS = 2, Android = 3 };

// Every pack name, path and address, built from nothing but the pack number, the level number, the
// game version and the platform folder, so that nothing a server sends can steer a file elsewhere.
class LevelPackNames {
 public:
  static std::string PlatformName(PlatformSyffix platform);
  // "levelpack{n}" and "levelpack{n}_settings": file names and checksum entry names.
  static std::string SceneBundle(int number);
  static std::string SettingsBundle(int number);
  // Relative to the packaged data and to the persistent folder: "{platform}/levelpack{n}[_settings]".
  static std::string SceneBundlePath(const std::string& platform, int number);
  static std::string SettingsBundlePath(const std::string& platform, int number);
  // "{url}{version}/{platform}/levelpack{n}"; the settings bundle's address adds "_settings".
  static std::string PackUrl(const std::string& url, const std::string& version, const std::string& platform,
                             int number);
  static std::string ChecksumUrl(const std::string& url, const std::string& version, const std::string& platform,
                                 int number);
  // "level_{n}".
  static std::string LevelSceneName(int level);
  // "Assets/Levels/{n}/level_{n}.json".
  static std::string LevelScenePath(int level);
  // "Assets/Levels/{n}/Resources/LevelSettings/Level{n}Settings.asset".
  static std::string LevelSettingsPath(int level);
  // The level of "level_{n}" (the text after the first "_", up to a further "_"); none otherwise.
  static std::optional<int> LevelOfScene(std::string_view sceneName);
  // A version text that is safe as one folder name: digits, letters, '.', '-' and '_' only.
  static bool IsSafeVersion(std::string_view version);
};

}  // namespace Game::Managers::PackManager
