#include "app/content_builder/ContentChecks.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string_view>
#include <vector>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <vector>

#include "kernel/GameManager/GameSettings.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/FieldTable.h"
#include "platform/core/SceneDataError.h"
#include "services/PackManager/LevelSettingsReader.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

[[noreturn]] void Bad(const fs::path& file, const std::string& what) {
  throw std::runtime_error(file.string() + ": " + what);
}

void CheckInt(const nlohmann::json& record, const char* key, const fs::path& file) {
  if (!record.contains(key) || !record[key].is_number_integer() || record[key].get<int64_t>() < 0)
    Bad(file, std::string("\"") + key + "\" must be a whole number, not below 0");
}

void CheckArray(const nlohmann::json& record, const char* key, const fs::path& file) {
  if (!record.contains(key) || !record[key].is_array()) Bad(file, std::string("\"") + key + "\" must be an array");
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The goal's "resource" as the game's INI reading gives it: keys ignore case, a repeated key keeps
// its last value, values are trimmed with outer double quotes removed, ";" starts a comment line,
// and a section header ends the goal's own keys.
std::optional<std::string> GoalResource(const std::string& text) {
  std::optional<std::string> resource;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') break;
    const auto equals = line.find('=');
    if (equals == std::string::npos || Lower(Trim(line.substr(0, equals))) != "resource") continue;
    std::string value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    resource = value;
  }
  return resource;
}

constexpr std::pair<const char*, Game::Configuration::GameBuildType> BuildTypes[] = {
    {"Dalvo", Game::Configuration::GameBuildType::Dalvo}, {"Yurn", Game::Configuration::GameBuildType::Yurn},
    {"Tarnu", Game::Configuration::GameBuildType::Tarnu}, {"Bixo", Game::Configuration::GameBuildType::Bixo},
    {"All", Game::Configuration::GameBuildType::All}};

}  // namespace

void CheckGoalDefinition(const std::string& text, const std::string& where, const fs::path& file) {
  const std::optional<std::string> resource = GoalResource(text);
  if (!resource) return;
  for (int type = 0; type < 9; ++type)
    if (Lower(ToString(static_cast<Game::Entities::Enums::EResourceType>(type))) == Lower(*resource)) return;
  Bad(file, "\"" + where + "\" names the resource \"" + *resource + "\", which is no resource type");
}

void CheckLevelSettings(const nlohmann::json& record, int level, const fs::path& file) {
  if (!record.is_object() || record.value("type", "") != "LevelSettings") Bad(file, "not a LevelSettings record");
  for (const char* key : {"Level", "FullTime", "GoldTime", "SilverTime", "FailCount", "PredictedFailCount"})
    CheckInt(record, key, file);
  for (const char* key : {"GoalDefinitions", "ResourcesOnStart", "VisibleResourceTypes", "SpellsOnLevel"})
    CheckArray(record, key, file);
  if (record["Level"] != level) Bad(file, "\"Level\" is not " + std::to_string(level));
  const auto& goals = record["GoalDefinitions"];
  for (size_t i = 0; i < goals.size(); ++i) {
    if (!goals[i].is_string()) Bad(file, "every goal definition is an INI text");
    CheckGoalDefinition(goals[i].get<std::string>(), fmt::format("GoalDefinitions[{}]", i), file);
  }
  int full = record["FullTime"], gold = record["GoldTime"], silver = record["SilverTime"];
  if (!(silver <= gold && gold < full)) Bad(file, "the times must keep SilverTime <= GoldTime < FullTime");
  // What the game would refuse to read, or read with a warning, stops the build.
  std::string error;
  std::vector<std::string> warnings;
  if (!Game::Managers::PackManager::LevelSettingsReader::Read(record, level, error, &warnings)) Bad(file, error);
  if (!warnings.empty()) Bad(file, warnings.front());
}

void CheckGameSettings(const nlohmann::json& scene, const fs::path& file) {
  if (!scene.is_object() || !scene.contains("context") || !scene["context"].is_object()) return;
  const nlohmann::json& installers = scene["context"].value("installers", nlohmann::json::array());
  if (!installers.is_array()) return;
  for (const nlohmann::json& installer : installers) {
    if (!installer.is_object() || installer.value("type", "") != "GameManagerInstaller") continue;
    const nlohmann::json settings = installer.value("settings", nlohmann::json::object());
    const std::string where = file.string() + ": installer GameManagerInstaller";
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
  std::set<std::string> balanced;
  for (const nlohmann::json& settings : InstallerSettings(scene, "SpellManagerInstaller"))
    if (settings.is_object() && settings.contains("SpellBalanceSettings") && settings["SpellBalanceSettings"].is_array())
      for (const nlohmann::json& balance : settings["SpellBalanceSettings"])
        if (balance.is_object()) balanced.insert(balance.value("SpellType", "Acceleration"));
  for (const nlohmann::json& spell : record["SpellsOnLevel"]) {
    const std::string type = spell.is_object() ? spell.value("SpellType", "Acceleration") : std::string();
    if (!balanced.count(type))
      throw std::runtime_error(fmt::format(
          "{} field \"SpellsOnLevel\": the spell {} has no balance record in the level scene's SpellManagerInstaller",
          file.string(), type));
  }
}

}  // namespace ContentBuilder
