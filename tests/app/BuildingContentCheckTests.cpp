#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/services/ContentBuilderRun.h"

namespace fs = std::filesystem;

namespace {

using ContentBuilderTest::Folder;

// Level 0 with a gate that swings between two waypoints and a farm by its plot, the farm's cap in
// the level's buildings asset.
nlohmann::json Level() {
  return nlohmann::json::parse(R"({"format": 1,
    "context": {"installers": [{"type": "BuildingManagerInstaller", "settings": {"buildingsAssets": [
      {"Level": 0, "Settings": [{"Tag": "Farm", "StartState": 0, "MaximumState": 1}]},
      {"Level": 1, "Settings": [{"Tag": "Mill", "StartState": 0, "MaximumState": 1}]}]}}]},
    "objects": [
      {"name": "Gate", "id": 2001, "components": [{"type": "SwitchingBuilding"}],
       "children": [{"name": "Open", "components": [{"type": "SwitchableState"}]},
                    {"name": "Shut", "components": [{"type": "SwitchableState"}]}]},
      {"name": "Yard", "children": [
        {"name": "Farm", "components": [{"type": "ProducingBuildingStateController", "fields": {"GoalTag": "Farm"}}]}]},
      {"name": "Plot", "components": [{"type": "Foundation"}]},
      {"name": "WayPoint_A", "components": [{"type": "WayPoint", "id": 1001, "fields": {"ConnectedSceneObjects": [{"ref": 2001}]}}]},
      {"name": "WayPoint_B", "components": [{"type": "WayPoint", "id": 1002, "fields": {"ConnectedSceneObjects": [{"ref": 2001}]}}]}
    ]})");
}

}  // namespace

// A level whose buildings could not play is refused, naming the level file, the object and the field.
TEST(ContentBuilderFaults, BuildingsWithoutWhatTheyNeedAreRefusedByLevelObjectAndField) {
  struct Case {
    const char* Label;
    void (*Break)(nlohmann::json& level);
    std::string Reason;  // empty: no building is refused
  };
  const std::vector<Case> cases = {
      {"the buildings as they should be", [](nlohmann::json&) {}, ""},
      {"a gate with one position", [](nlohmann::json& l) { l["objects"][0]["children"][1]["components"][0]["type"] = "BaseState"; },
       "level_0.json: object \"Gate\" (SwitchingBuilding) field \"SwitchableState\": a switching building needs "
       "exactly two SwitchableState states, it has 1"},
      {"a gate with three positions",
       [](nlohmann::json& l) { l["objects"][0]["children"].push_back(l["objects"][0]["children"][0]); },
       "object \"Gate\" (SwitchingBuilding) field \"SwitchableState\": a switching building needs exactly two "
       "SwitchableState states, it has 3"},
      {"a gate on one waypoint", [](nlohmann::json& l) { l["objects"][4]["components"][0]["fields"]["ConnectedSceneObjects"] = nlohmann::json::array(); },
       "level_0.json: object \"Gate\" (SwitchingBuilding) field \"ConnectedSceneObjects\": a switching building must "
       "be attached to exactly two waypoints, it is attached to 1"},
      {"a farm whose tag only another level's asset knows",
       [](nlohmann::json& l) { l["objects"][1]["children"][0]["components"][0]["fields"]["GoalTag"] = "Mill"; },
       "level_0.json: object \"Yard/Farm\" (ProducingBuildingStateController) field \"GoalTag\": the level's "
       "buildings asset has no entry for the goal tag \"Mill\""},
      {"a farm in a level without a buildings asset", [](nlohmann::json& l) { l.erase("context"); },
       "object \"Yard/Farm\" (ProducingBuildingStateController) field \"GoalTag\": the level's buildings asset has "
       "no entry for the goal tag \"Farm\""},
      {"a farm without a plot", [](nlohmann::json& l) { l["objects"][2]["components"] = nlohmann::json::array(); },
       "level_0.json: object \"Yard/Farm\" (ProducingBuildingStateController) field \"Foundation\": a producing "
       "building needs a Foundation in its level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    Folder content;
    content.Write("scenes/empty.json",
                  R"({"format": 1, "context": {"installers": [{"type": "VersionManagerInstaller", "settings": {"Version": "2.0.0"}}]}, "objects": []})");
    nlohmann::json level = Level();
    c.Break(level);
    content.Write("levels/pack1/level_0.json", level.dump());
    content.Write("levels/pack1/level_0.settings.json",
                  nlohmann::json{{"type", "LevelSettings"}, {"Level", 0}, {"FullTime", 100}, {"GoldTime", 50},
                                 {"SilverTime", 0}, {"FailCount", 0}, {"PredictedFailCount", 0},
                                 {"GoalDefinitions", nlohmann::json::array()}, {"ResourcesOnStart", nlohmann::json::array()},
                                 {"VisibleResourceTypes", nlohmann::json::array()}, {"SpellsOnLevel", nlohmann::json::array()}}
                      .dump());
    const auto run = ContentBuilderTest::RunBuilder(content.Path, content.Path / "out" / "data");
    if (c.Reason.empty()) {
      for (const char* refusal : {"switching building", "buildings asset", "producing building"})
        EXPECT_EQ(run.Output.find(refusal), std::string::npos) << run.Output;
      continue;
    }
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << run.Output;
  }
}
