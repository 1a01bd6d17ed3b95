#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

class ExpandedContent;

// Every effect template named by an "FXSettings" record (its "OnFinished", "OnStarted",
// "OnProcessed" and "OnBonusApplyed") of one scene, level or template is a playable effect.
// Templates are read from the content folder of `content`. Throws std::runtime_error naming the file, the object's
// path, the field and the template.
void CheckEffectTemplates(const nlohmann::json& document, const std::filesystem::path& file,
                          ExpandedContent& content);

// A level scene whose scope lists installers lists the "DeadlockManagerInstaller" among them, so a
// dead end is always found. Throws std::runtime_error naming the file and the level.
void CheckDeadlockInstaller(const nlohmann::json& level, const std::filesystem::path& file);

// Both, over every scene, level and template of a content folder (the shipped levels; the test
// worlds' bare levels go without the dead-end watch), each as the game gets it, placements expanded.
void CheckLevelCompositionIn(ExpandedContent& content);

}  // namespace ContentBuilder
