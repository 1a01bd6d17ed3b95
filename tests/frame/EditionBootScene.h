#pragma once
// The boot scene with another edition's build type in place of the shipped one, for the Files of a
// test world: the game as that edition plays it.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace FrameTest {

// "scenes/empty.json" of `dataFolder` (a built data folder), or of the content folder when none is
// given, with "BuildType" of its VersionManagerInstaller set to `buildType` ("Dalvo", "Yurn", ...).
inline std::pair<std::string, std::string> BootSceneOfEdition(const std::string& buildType,
                                                               const std::filesystem::path& dataFolder = {}) {
  const std::filesystem::path file =
      (dataFolder.empty() ? std::filesystem::path(GAME_SOURCE_DIR) / "content" : dataFolder) / "scenes" / "empty.json";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json scene = nlohmann::json::parse(text.str());
  for (auto& installer : scene["context"]["installers"]) {
    if (!installer.is_object() || installer.value("type", "") != "VersionManagerInstaller") continue;
    installer["settings"]["BuildType"] = buildType;
    return {"scenes/empty.json", scene.dump()};
  }
  throw std::runtime_error(file.string() + " has no VersionManagerInstaller");
}

}  // namespace FrameTest
