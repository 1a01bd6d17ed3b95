/*
 * Builds the names, paths and addresses of packs and levels, and reads a level number back out of
 * a scene name. The longer forms are made from the shorter ones, so a change to SceneBundle
 * reaches the settings name, the device paths and the addresses alike. Nothing here keeps state or
 * touches a file.
 */
#include "services/PackManager/LevelPackNames.h"

#include <cctype>
#include <charconv>

#include "platform/bundle/AssetBundle.h"

namespace Game::Managers::PackManager {

std::string LevelPackNames::PlatformName(PlatformSyffix platform) {
  switch (platform) {
    case PlatformSyffix::Windows: return "Windows";
    case PlatformSyffix::OSX: return "OSX";
    case PlatformSyffix::IOS: return "IOS";
    case PlatformSyffix::Android: return "Android";
  }
  // Reached only by a value outside the enum, since the switch names every enumerator.
  return "Windows";
}

std::string LevelPackNames::SceneBundle(int number) { return "levelpack" + std::to_string(number); }
std::string LevelPackNames::SettingsBundle(int number) { return SceneBundle(number) + "_settings"; }

std::string LevelPackNames::SceneBundlePath(const std::string& platform, int number) {
  return platform + "/" + SceneBundle(number);
}
std::string LevelPackNames::SettingsBundlePath(const std::string& platform, int number) {
  return platform + "/" + SettingsBundle(number);
}

std::string LevelPackNames::PackUrl(const std::string& url, const std::string& version, const std::string& platform,
                                    int number) {
  // No slash is put between url and version, so url must end with its own.
  return url + version + "/" + platform + "/" + SceneBundle(number);
}
std::string LevelPackNames::ChecksumUrl(const std::string& url, const std::string& version,
                                        const std::string& platform, int number) {
  // Pack 3 of version "1.2" on Android gives url + "1.2/Android/levelpack3_checksum".
  return PackUrl(url, version, platform, number) + "_checksum";
}

std::string LevelPackNames::LevelSceneName(int level) { return "level_" + std::to_string(level); }
std::string LevelPackNames::LevelScenePath(int level) {
  return "Assets/Levels/" + std::to_string(level) + "/" + LevelSceneName(level) +
         std::string(Bundle::AssetBundle::SceneFileExtension);
}
std::string LevelPackNames::LevelSettingsPath(int level) {
  const std::string n = std::to_string(level);
  return "Assets/Levels/" + n + "/Resources/LevelSettings/Level" + n + "Settings.asset";
}

std::optional<int> LevelPackNames::LevelOfScene(std::string_view sceneName) {
  size_t underscore = sceneName.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  std::string_view rest = sceneName.substr(underscore + 1);
  // Without a second underscore find gives npos and the whole rest is kept: "level_12" and
  // "level_12_b" both leave "12".
  rest = rest.substr(0, rest.find('_'));
  int level = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), level);
  // The number must fill the whole part: "level_12a", "level_" and a value too large for int all
  // give none. A minus sign is read, so "level_-3" gives -3.
  if (ec != std::errc() || end != rest.data() + rest.size() || rest.empty()) return std::nullopt;
  return level;
}

bool LevelPackNames::IsSafeVersion(std::string_view version) {
  // The two dot names are made of allowed characters but mean the current and the parent folder,
  // so the loop alone would let them pass.
  if (version.empty() || version == "." || version == "..") return false;
  // isalnum is undefined for negative values, hence the unsigned char.
  for (unsigned char c : version)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
  return true;
}

}  // namespace Game::Managers::PackManager
