#pragma once
#include <filesystem>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace ContentBuilder {

// Every template a scene's WindowManagerInstaller names ({"prefab": path}) is a file of the content
// folder. Throws std::runtime_error naming the scene file and the field.
void CheckWindowTemplates(const nlohmann::json& scene, const std::filesystem::path& file,
                          const std::filesystem::path& contentFolder);
// The goal slots of the briefing the game makes: the objects with a BrifingGoalSlot in the
// template a scene's WindowManagerInstaller names as its BriefingWindowPrefab; none when no scene
// names one.
std::optional<int> BriefingGoalSlots(const std::filesystem::path& contentFolder);
// A level whose settings give it more goals than the briefing has slots is refused, naming the
// level and both counts.
void CheckBriefingGoals(const nlohmann::json& record, int level, const std::filesystem::path& file, int slots);

}  // namespace ContentBuilder
