// The content builder's check of the buildings' counters and icons, over the shipped templates
// placed in a scene and over broken copies of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/content_builder/BuildingComponentsCheck.h"

namespace ComponentsTest {
namespace {

// Returns just the "root" object of a shipped template, because Refusal nests it as a child in a
// scene. It is read from the source tree, and a file that cannot be opened makes the parse throw.
nlohmann::json Template(const std::string& name) {
  std::ifstream file(std::string(GAME_SOURCE_DIR) + "/content/prefabs/objects/" + name + ".json");
  return nlohmann::json::parse(file)["root"];
}

// The reference points into `object`, so erasing through it changes the caller's copy. Only direct
// children are searched, and the first with the name wins.
nlohmann::json& Child(nlohmann::json& object, const std::string& name) {
  for (auto& child : object["children"])
    if (child.value("name", std::string()) == name) return child;
  // A misspelt name stops the test here, rather than leaving the template whole and the case
  // without its break.
  throw std::logic_error("no child " + name);
}

// What the check says of a scene holding `object` under "Level"; empty when it passes.
std::string Refusal(nlohmann::json object) {
  // The nested braces give {"objects": [{"name": "Level", "children": [object]}]}, which is why
  // the expected paths begin with "Level/".
  nlohmann::json scene = {{"objects", nlohmann::json::array({{{"name", "Level"}, {"children", {object}}}})}};
  try {
    ContentBuilder::CheckBuildingComponents(scene, "level_9.json");
  } catch (const std::runtime_error& e) {
    // Only a std::runtime_error counts as a refusal. The JSON library's own exceptions are not of
    // that type, so they escape and fail the test.
    return e.what();
  }
  return {};
}

TEST(BuildingComponentsCheck, TheShippedTemplatesPassAndEachBrokenPartIsNamedWithItsObjectAndField) {
  for (const char* name : {"WorkerHouse", "Stall", "BerryBush", "Tree", "GoldVein"})
    EXPECT_EQ(Refusal(Template(name)), "") << name;

  // Break edits a copy of the template in place, and Expected is the whole message, compared
  // exactly.
  struct Case {
    const char* Template;
    std::function<void(nlohmann::json&)> Break;
    std::string Expected;
  };
  const Case cases[] = {
      {"WorkerHouse", [](nlohmann::json& house) { Child(house, "WorkerIcons")["children"].erase(0); },
       "level_9.json: object \"Level/WorkerHouse/WorkerIcons\" (WorkerIconControllerInstaller) field \"WorkerIcon\": 5 "
       "worker icons for the 6 worker slots of its building"},
      {"WorkerHouse", [](nlohmann::json& house) { Child(house, "WorkerFigures")["children"].erase(0); },
       "level_9.json: object \"Level/WorkerHouse/WorkerFigures\" (WorkerCounterInstaller) field \"SkeletalView\": 5 "
       "figures for the 6 worker slots of its building"},
      {"WorkerHouse", [](nlohmann::json& house) { Child(house, "StateIcon")["children"].erase(2); },
       "level_9.json: object \"Level/WorkerHouse/StateIcon\" (BuildingStateIconInstaller) field \"PossibleBuild\": the "
       "building icon has no such picture"},
      {"Stall", [](nlohmann::json& stall) { Child(stall, "TradeCounter")["children"].erase(1); },
       "level_9.json: object \"Level/Stall/TradeCounter\" (TradeCounterInstaller) field \"SpriteRenderer\": 1 signs; a "
       "trade counter needs two"},
  };
  for (const Case& c : cases) {
    // The template is read anew for each case, so one case's break cannot reach the next, though
    // three of them use WorkerHouse.
    nlohmann::json object = Template(c.Template);
    c.Break(object);
    EXPECT_EQ(Refusal(object), c.Expected);
  }
}

}  // namespace
}  // namespace ComponentsTest
