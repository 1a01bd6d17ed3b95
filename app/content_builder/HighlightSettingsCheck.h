#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

class ExpandedContent;

// Checks the goal highlight of every object state in one scene, level or template: the seconds
// between two highlights are drawn between "TimeMin" and "TimeMax" (20 and 30 when not authored),
// so "TimeMin" may not lie above "TimeMax". Throws std::runtime_error naming the file, the object's
// path and the field.
void CheckHighlightSettings(const nlohmann::json& document, const std::filesystem::path& file);

// The same for every scene, level and template of a content folder.
void CheckHighlightSettingsIn(ExpandedContent& content);

}  // namespace ContentBuilder
