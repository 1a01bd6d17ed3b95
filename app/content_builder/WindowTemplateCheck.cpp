/*
 * Holds two checks on window templates, both fed by one walker over a scene's installer settings.
 * The first requires that each template named there exists. The second concerns the briefing: one
 * function counts the goal slots in its template, and another compares a level record's goals with
 * a slot count passed in.
 */
#include "app/content_builder/WindowTemplateCheck.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace ContentBuilder {

namespace fs = std::filesystem;

namespace {

// The settings of each WindowManagerInstaller entry of a scene's installer list.
template <typename F>
void ForEachWindowManagerInstaller(const nlohmann::json& scene, F&& visit) {
  // Each key is tested before it is indexed, because operator[] on a const json requires the key
  // to exist. A discarded parse result is no object, so it ends here without a visit.
  if (!scene.is_object() || !scene.contains("context")) return;
  const auto& context = scene["context"];
  if (!context.is_object() || !context.contains("installers") || !context["installers"].is_array()) return;
  for (const auto& entry : context["installers"]) {
    // value() throws on anything but an object, so installers listed as plain strings must be
    // skipped first.
    if (!entry.is_object() || entry.value("type", "") != "WindowManagerInstaller") continue;
    if (entry.contains("settings") && entry["settings"].is_object()) visit(entry["settings"]);
  }
}

// Counts components, not objects: a root with no slot and three children with one each gives 3,
// and two slots on one object add 2.
int CountSlots(const nlohmann::json& object) {
  int count = 0;
  if (object.contains("components") && object["components"].is_array())
    for (const auto& component : object["components"])
      if (component.is_object() && component.value("type", "") == "BrifingGoalSlot") ++count;
  if (object.contains("children") && object["children"].is_array())
    for (const auto& child : object["children"]) count += CountSlots(child);
  return count;
}

}  // namespace

void CheckWindowTemplates(const nlohmann::json& scene, const fs::path& file, const fs::path& contentFolder) {
  ForEachWindowManagerInstaller(scene, [&](const nlohmann::json& settings) {
    for (const auto& [field, value] : settings.items()) {
      // A setting without a "prefab" key names no template and is left alone.
      if (!value.is_object() || !value.contains("prefab")) continue;
      // A "prefab" that is no string becomes an empty path, so it is refused below with the
      // field's name instead of failing in get().
      const std::string path = value["prefab"].is_string() ? value["prefab"].get<std::string>() : std::string();
      if (path.empty() || !fs::is_regular_file(contentFolder / path))
        throw std::runtime_error(fmt::format("{0}: WindowManagerInstaller.{1} names the template '{2}', which is not in {3}",
                                             file.string(), field, path, contentFolder.string()));
    }
  });
}

// Empty when there is no scenes folder or no scene leads to a readable briefing template. That
// differs from 0, which means a template was found but has no slots.
std::optional<int> BriefingGoalSlots(const fs::path& contentFolder) {
  const fs::path scenes = contentFolder / "scenes";
  if (!fs::is_directory(scenes)) return std::nullopt;
  std::optional<int> slots;
  for (const auto& entry : fs::directory_iterator(scenes)) {
    // Only files directly in the folder are read; subfolders are not entered.
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    ForEachWindowManagerInstaller(scene, [&](const nlohmann::json& settings) {
      if (!settings.contains("BriefingWindowPrefab") || !settings["BriefingWindowPrefab"].is_object()) return;
      const auto& prefab = settings["BriefingWindowPrefab"];
      if (!prefab.contains("prefab") || !prefab["prefab"].is_string()) return;
      // A template that can't be opened gives an empty stream, which parses to a discarded value
      // and sets no count. CheckWindowTemplates is the one that throws for a missing template.
      std::ifstream templateFile(contentFolder / prefab["prefab"].get<std::string>());
      const auto json = nlohmann::json::parse(templateFile, nullptr, false);
      if (json.is_object() && json.contains("root")) slots = CountSlots(json["root"]);
    });
  }
  return slots;
}

void CheckBriefingGoals(const nlohmann::json& record, int level, const fs::path& file, int slots) {
  // A record without a goal array passes.
  if (!record.is_object() || !record.contains("GoalDefinitions") || !record["GoalDefinitions"].is_array()) return;
  const int goals = static_cast<int>(record["GoalDefinitions"].size());
  // Spare slots are allowed: with 3 slots, 3 goals pass and 4 throw.
  if (goals > slots)
    throw std::runtime_error(fmt::format("{0}: level {1} has {2} goals, but the briefing shows {3}", file.string(),
                                         level, goals, slots));
}

}  // namespace ContentBuilder
