/*
 * Checks level records and scene settings during a content build; the functions return nothing,
 * and the first broken rule throws std::runtime_error. CheckLevelSettings leaves the verdict to
 * the game's reader, while the others walk the JSON themselves. The scene checks find installers
 * by their "type" in the "installers" array under "context", and InstallerSettings does that walk
 * for chests and spells. CheckLevelSpells is the one that compares a level record with a scene.
 */
#include "app/content_builder/ContentChecks.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "kernel/GameManager/GameSettings.h"
#include "platform/core/FieldTable.h"
#include "platform/core/SceneDataError.h"
#include "services/PackManager/LevelSettingsReader.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

[[noreturn]] void Bad(const fs::path& file, const std::string& what) {
  throw std::runtime_error(file.string() + ": " + what);
}

constexpr std::pair<const char*, Game::Configuration::GameBuildType> BuildTypes[] = {
    {"Dalvo", Game::Configuration::GameBuildType::Dalvo}, {"Yurn", Game::Configuration::GameBuildType::Yurn},
    {"Tarnu", Game::Configuration::GameBuildType::Tarnu}, {"Bixo", Game::Configuration::GameBuildType::Bixo},
    {"All", Game::Configuration::GameBuildType::All}};

}  // namespace

void CheckLevelSettings(const nlohmann::json& record, int level, const fs::path& file) {
  // The game's own reader decides, so that the build refuses what the game would refuse; what the
  // game would read only with a warning (a field left out) stops the build as well.
  std::string error;
  std::vector<std::string> warnings;
  // A failed read is reported with the reader's own error; warnings count only after a successful
  // read, and just the first is shown.
  if (!Game::Managers::PackManager::LevelSettingsReader::Read(record, level, error, &warnings)) Bad(file, error);
  if (!warnings.empty()) Bad(file, warnings.front());
}

// The first bonus level may equal the last but not exceed it, and the last must stay below
// MaxLevel. With MaxLevel 11, a bonus range of 10 to 10 passes and 10 to 11 is refused.
void CheckGameSettings(const nlohmann::json& scene, const fs::path& file) {
  if (!scene.is_object() || !scene.contains("context") || !scene["context"].is_object()) return;
  const nlohmann::json& installers = scene["context"].value("installers", nlohmann::json::array());
  if (!installers.is_array()) return;
  for (const nlohmann::json& installer : installers) {
    if (!installer.is_object() || installer.value("type", "") != "GameManagerInstaller") continue;
    const nlohmann::json settings = installer.value("settings", nlohmann::json::object());
    const std::string where = file.string() + ": installer GameManagerInstaller";
    // Starts from the struct's own defaults, so an installer that leaves GameSettings out still
    // has its ranges checked, on those defaults.
    Game::Managers::GameManager::GameSettings authored;
    try {
      if (settings.is_object() && settings.contains("GameSettings")) {
        Engine::FieldReader fields(settings["GameSettings"], where + " field \"GameSettings\"", nullptr, nullptr);
        Engine::Read(authored, fields);
      }
    } catch (const Engine::SceneDataError& e) {
      throw std::runtime_error(e.what());
    }
    for (const auto& [name, buildType] : BuildTypes) {
      // The ranges are checked on the values of each build type, since a range may hold in one and
      // fail in another; the error names the first failing build in table order.
      const auto s = authored.ForBuildType(buildType);
      if (s.FirstBonusLevel > s.LastBonusLevel)
        throw std::runtime_error(fmt::format(
            "{} field \"GameSettings.FirstBonusLevel\": {} is above LastBonusLevel {} in the {} build", where,
            s.FirstBonusLevel, s.LastBonusLevel, name));
      if (s.LastBonusLevel >= s.MaxLevel)
        throw std::runtime_error(fmt::format(
            "{} field \"GameSettings.LastBonusLevel\": {} is not below MaxLevel {} in the {} build", where,
            s.LastBonusLevel, s.MaxLevel, name));
    }
  }
}

namespace {

// The settings of each installer of that type on the scene, in order.
std::vector<nlohmann::json> InstallerSettings(const nlohmann::json& scene, std::string_view type) {
  // Holds copies, independent of the scene. An installer without "settings" still counts and gives
  // an empty object; a scene without installers gives an empty list.
  std::vector<nlohmann::json> found;
  if (!scene.is_object() || !scene.contains("context") || !scene["context"].is_object()) return found;
  const nlohmann::json& installers = scene["context"].value("installers", nlohmann::json::array());
  if (!installers.is_array()) return found;
  for (const nlohmann::json& installer : installers)
    if (installer.is_object() && installer.value("type", "") == type)
      found.push_back(installer.value("settings", nlohmann::json::object()));
  return found;
}

}  // namespace

void CheckChestSets(const nlohmann::json& scene, const fs::path& file) {
  for (const nlohmann::json& settings : InstallerSettings(scene, "ChestManagerInstaller")) {
    if (!settings.is_object() || !settings.contains("ChestSetSettings")) continue;
    const nlohmann::json& chests = settings["ChestSetSettings"];
    for (const char* kind : {"StarChestSets", "LevelChestSets"}) {
      if (!chests.is_object() || !chests.contains(kind) || !chests[kind].is_array()) continue;
      const nlohmann::json& sets = chests[kind];
      for (size_t i = 0; i < sets.size(); ++i) {
        // A missing or malformed item list counts as empty, as does a set that is not an object.
        // Indexes start at 0, so the third star set is reported as
        // "ChestSetSettings.StarChestSets[2].ChestItems".
        const bool empty = !sets[i].is_object() || !sets[i].contains("ChestItems") || !sets[i]["ChestItems"].is_array() ||
                           sets[i]["ChestItems"].empty();
        if (empty)
          throw std::runtime_error(fmt::format(
              "{}: installer ChestManagerInstaller field \"ChestSetSettings.{}[{}].ChestItems\": a chest set needs at "
              "least one item",
              file.string(), kind, i));
      }
    }
  }
}

void CheckLevelSpells(const nlohmann::json& scene, const nlohmann::json& record, const fs::path& file) {
  if (!record.is_object() || !record.contains("SpellsOnLevel") || !record["SpellsOnLevel"].is_array()) return;
  // Merges the spell types of all SpellManagerInstallers on the scene. A balance record without
  // SpellType counts as "Acceleration", the same fallback the level's spells get below; the two
  // must stay equal for such entries to match.
  std::set<std::string> balanced;
  for (const nlohmann::json& settings : InstallerSettings(scene, "SpellManagerInstaller"))
    if (settings.is_object() && settings.contains("SpellBalanceSettings") && settings["SpellBalanceSettings"].is_array())
      for (const nlohmann::json& balance : settings["SpellBalanceSettings"])
        if (balance.is_object()) balanced.insert(balance.value("SpellType", "Acceleration"));
  for (const nlohmann::json& spell : record["SpellsOnLevel"]) {
    // An entry that is not an object gets an empty type, which only a balance record with an empty
    // SpellType would match.
    const std::string type = spell.is_object() ? spell.value("SpellType", "Acceleration") : std::string();
    if (!balanced.count(type))
      throw std::runtime_error(fmt::format(
          "{} field \"SpellsOnLevel\": the spell {} has no balance record in the level scene's SpellManagerInstaller",
          file.string(), type));
  }
}

}  // namespace ContentBuilder
