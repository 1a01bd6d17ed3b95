/*
 * Feeds small hand-made level and template documents to CheckHighlightSettings and looks at what
 * it throws. An accepted document throws nothing; a refused one must give the exact message with
 * file, object path, field and both bounds.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/content_builder/HighlightSettingsCheck.h"

namespace ObjectsTest {
namespace {

// A level with a bush of two stages, the second carrying `highlight` as its highlight settings.
nlohmann::json Level(nlohmann::json highlight) {
  // The extra braces around a single component make it an array of one; without them the pairs
  // would form a plain object.
  nlohmann::json stage = {{"name", "Half"},
                          {"components", {{{"type", "BaseState"}, {"fields", {{"HighlightSettings", highlight}}}}}}};
  nlohmann::json bush = {{"name", "Bush"},
                         {"components", {{{"type", "StateController"}, {"fields", nlohmann::json::object()}}}},
                         {"children", {{{"name", "Full"}}, stage}}};
  return {{"objects", {{{"name", "Level"}, {"children", {bush}}}}}};
}

TEST(HighlightSettings, TheContentBuilderRefusesATimeMinAboveTheTimeMaxByFileObjectAndField) {
  struct Case {
    const char* Label;
    nlohmann::json Highlight;
    std::string Error;  // empty: accepted
  };
  // A bound left out counts with its default: with only TimeMax 10 authored, 20 is compared with
  // 10 and TimeMin is still the field named. Equal bounds pass.
  const std::vector<Case> cases = {
      {"the defaults", nlohmann::json::object(), ""},
      {"an authored range", {{"Enabled", true}, {"TimeMin", 5}, {"TimeMax", 8}}, ""},
      {"one fixed time", {{"TimeMin", 8}, {"TimeMax", 8}}, ""},
      {"the bounds swapped", {{"Enabled", true}, {"TimeMin", 30}, {"TimeMax", 20.5}},
       "level_3.json: Level/Bush/Half field \"HighlightSettings.TimeMin\": 30 is above its TimeMax 20.5"},
      {"a maximum below the default minimum", {{"TimeMax", 10}},
       "level_3.json: Level/Bush/Half field \"HighlightSettings.TimeMin\": 20 is above its TimeMax 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      ContentBuilder::CheckHighlightSettings(Level(c.Highlight), "content/levels/pack1/level_3.json");
      // Reached only when nothing was thrown, so a case that expects an error fails here.
      EXPECT_TRUE(c.Error.empty());
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.Error);
    }
  }
  // A template is checked from its root.
  const nlohmann::json prefab = {{"root", Level({{"TimeMin", 3}, {"TimeMax", 1}})["objects"][0]}};
  // Here the object sits under "root" instead of in an "objects" array, and 3 above 1 must be
  // refused all the same.
  EXPECT_THROW(ContentBuilder::CheckHighlightSettings(prefab, "content/prefabs/objects/Bush.json"), std::runtime_error);
}

}  // namespace
}  // namespace ObjectsTest
