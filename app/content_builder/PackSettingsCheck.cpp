/*
 * Holds the pack settings of the scenes against the packs the build cuts. CheckPackSettings first
 * works out which packs belong to the tests alone, then goes through the scenes, finds their
 * installers, reads each record with its defaults and compares it with the pack length and the
 * shipped pack numbers. Where the tests have a higher pack, it raises the count in its local scene
 * and writes that over the packaged one, so the packaged scenes must be in place before the call.
 */
#include "app/content_builder/PackSettingsCheck.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

#include "app/content_builder/ContentFiles.h"
#include "app/content_builder/SceneExpansion.h"
#include "platform/core/FieldTable.h"
#include "platform/core/SceneDataError.h"
#include "services/PackManager/PackManagerSettings.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

using Game::Managers::PackManager::PackManagerSettings;

constexpr const char* Installer = "PackManagerInstaller";

// The installers of that type in the scene's context.
std::vector<nlohmann::json*> PackInstallers(nlohmann::json& scene) {
  // The pointers lead into `scene`, so the caller can change the installers in place, but must not
  // resize their list meanwhile. Each [] follows a contains(), because on a non-const value it
  // would add the missing key.
  std::vector<nlohmann::json*> found;
  if (!scene.is_object() || !scene.contains("context") || !scene["context"].is_object()) return found;
  nlohmann::json& context = scene["context"];
  if (!context.contains("installers") || !context["installers"].is_array()) return found;
  for (nlohmann::json& installer : context["installers"])
    if (installer.is_object() && installer.value("type", "") == Installer) found.push_back(&installer);
  return found;
}

// The installer's record as the game reads it, the defaults for what it leaves out.
PackManagerSettings Read(const nlohmann::json& installer, const std::string& where) {
  PackManagerSettings settings;
  const nlohmann::json fields = installer.value("settings", nlohmann::json::object());
  try {
    Engine::FieldReader reader(fields, where, nullptr, nullptr);
    Engine::Read(settings, reader);
  } catch (const Engine::SceneDataError& e) {
    throw std::runtime_error(e.what());
  }
  return settings;
}

}  // namespace

std::set<int> CheckPackSettings(ExpandedContent& content, const fs::path& outScenes, int lengthPack,
                                const std::map<int, std::vector<LevelSource>>& shipped,
                                const std::map<int, std::vector<LevelSource>>& extra) {
  std::set<int> testPacks;
  for (const auto& [number, levels] : extra)
    if (!shipped.count(number)) testPacks.insert(number);
  // The set is sorted, so its last element is the highest. With shipped packs 1 to 10 and extra
  // packs 3, 12 and 14, the test packs are 12 and 14 and this is 14.
  const int highestTestPack = testPacks.empty() ? 0 : *testPacks.rbegin();

  for (const fs::path& file : JsonFiles(content.Folder() / "scenes")) {
    nlohmann::json scene = content.Scene(file).Json;
    const std::vector<nlohmann::json*> installers = PackInstallers(scene);
    if (installers.empty()) continue;
    bool raised = false;
    for (nlohmann::json* installer : installers) {
      const std::string where = fmt::format("{}: installer {}", file.string(), Installer);
      const PackManagerSettings settings = Read(*installer, where);
      if (settings.LengthPack != lengthPack)
        throw std::runtime_error(fmt::format(
            "{} field \"LengthPack\": {} levels a pack, but the build settings cut packs of {}", where,
            settings.LengthPack, lengthPack));
      // Compares with the authored count, before any raise, so test packs cannot cover for a count
      // too low for the shipped ones. With a CountPack of 5 and packs 1 to 7, pack 6 is named.
      for (const auto& [number, levels] : shipped) {
        if (number <= settings.CountPack) continue;
        const fs::path folder = levels.empty() ? fs::path() : levels.front().Scene.parent_path();
        throw std::runtime_error(fmt::format("{} field \"CountPack\": {} packs, but {} holds pack {}", where,
                                             settings.CountPack, folder.string(), number));
      }
      if (highestTestPack > settings.CountPack) {
        (*installer)["settings"]["CountPack"] = highestTestPack;
        raised = true;
      }
    }
    // Without a raise the packaged scene is left as it is.
    if (!raised) continue;
    // The tests' data: the scene as packaged, with the count of its own packs.
    const fs::path target = outScenes / fs::relative(file, content.Folder() / "scenes");
    // The stream replaces the file but creates no folder, so the target's folder must exist.
    std::ofstream written(target, std::ios::binary | std::ios::trunc);
    written << scene.dump(1) << "\n";
    if (!written) throw std::runtime_error("cannot write " + target.string());
  }
  return testPacks;
}

}  // namespace ContentBuilder
