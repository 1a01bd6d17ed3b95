/*
 * Feeds the content builder one small level at a time and checks that faulty buildings are refused
 * with the right reason. A single function makes the sound level, and each case alters its own
 * fresh copy through a small function before the level is written to disk. The unaltered level
 * runs first and must bring no complaint about buildings, so a complaint in a later case can be
 * put down to its alteration.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/services/ContentBuilderRun.h"

namespace fs = std::filesystem;

namespace {

using ContentBuilderTest::Folder;

// Level 0 with a gate that swings between two waypoints, a farm by its plot and a worker house of
// four stages, the farm's cap and the house's start and cap in the level's buildings asset.
nlohmann::json Level() {
  // Several values differ on purpose of the checks. The asset's entry for level 1 has a tag that
  // level 0 lacks, so a lookup across all levels would be noticed. The house gives StartState 1 on
  // the object but 2 in the asset: the asset's number sets the workers at the start, the object's
  // the stage shown. That makes 2 workers plus 3 - 1 = 2 upgrades, hence the four positions.
  return nlohmann::json::parse(R"({"format": 1,
    "context": {"installers": [{"type": "BuildingManagerInstaller", "settings": {"buildingsAssets": [
      {"Level": 0, "Settings": [{"Tag": "Farm", "StartState": 0, "MaximumState": 1},
                                {"Tag": "House", "StartState": 2, "MaximumState": 3}]},
      {"Level": 1, "Settings": [{"Tag": "Mill", "StartState": 0, "MaximumState": 1}]}]}}]},
    "objects": [
      {"name": "Gate", "id": 2001, "components": [{"type": "SwitchingBuilding"}],
       "children": [{"name": "Open", "components": [{"type": "SwitchableState"}]},
                    {"name": "Shut", "components": [{"type": "SwitchableState"}]}]},
      {"name": "Yard", "children": [
        {"name": "Farm", "components": [{"type": "ProducingBuildingStateController", "fields": {"GoalTag": "Farm"}}]}]},
      {"name": "Plot", "components": [{"type": "Foundation"}]},
      {"name": "WayPoint_A", "components": [{"type": "WayPoint", "id": 1001, "fields": {"ConnectedSceneObjects": [{"ref": 2001}]}}]},
      {"name": "WayPoint_B", "components": [{"type": "WayPoint", "id": 1002, "fields": {"ConnectedSceneObjects": [{"ref": 2001}]}}]},
      {"name": "Home", "components": [{"type": "WorkerBuilding", "fields": {"GoalTag": "House", "StartState": 1,
         "WorkerBuildingSettings": {"WorkerStartPositions": [
           {"position": [0, -1, 0]}, {"position": [1, -1, 0]}, {"position": [0, -1, 0]}, {"position": [0, -1, 0]}]}}}],
       "children": [{"name": "S0", "components": [{"type": "BaseState"}]}, {"name": "S1", "components": [{"type": "BaseState"}]},
                    {"name": "S2", "components": [{"type": "BaseState"}]}, {"name": "S3", "components": [{"type": "BaseState"}]}]}
    ]})");
}

// Returns a reference into the level passed in, so writing through it changes that level. The
// house is found by its place, index 5, so an object added before it in the sample would shift it.
nlohmann::json& HouseFields(nlohmann::json& level) { return level["objects"][5]["components"][0]["fields"]; }

}  // namespace

// A level whose buildings could not play is refused, naming the level file, the object and the field.
TEST(ContentBuilderFaults, BuildingsWithoutWhatTheyNeedAreRefusedByLevelObjectAndField) {
  // "Break" is a plain function pointer, so the lambdas in the table cannot capture anything and
  // work just on the level they are given.
  struct Case {
    const char* Label;
    void (*Break)(nlohmann::json& level);
    std::string Reason;  // empty: no building is refused
  };
  // Both limits of the gate are tried: one position, by turning a child into a plain state, and
  // three, by copying the first child. Emptying the second waypoint's list leaves the gate
  // attached to one. The indexes in the lambdas follow the order of objects in the sample: 0 is
  // the gate, 1 the yard, 2 the plot, 4 the second waypoint.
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
      // Two workers at the start (the level's number) and two upgrades from the stage shown to the
      // level's cap: four start positions.
      {"a house one start position short",
       [](nlohmann::json& l) { HouseFields(l)["WorkerBuildingSettings"]["WorkerStartPositions"].erase(3); },
       "level_0.json: object \"Home\" (WorkerBuilding) field \"WorkerStartPositions\": the house starts with 2 "
       "workers and is upgraded up to 2 times, which needs 4 start positions; it has 3"},
      {"a house without start positions whose level lists no record for it",
       [](nlohmann::json& l) {
         // Without a tag no record of the level applies, so the object's own values count:
         // StartState 1 gives one worker, and the four child stages end at index 3, which leaves 3
         // - 1 = 2 upgrades. That makes 1 + 2 = 3 positions needed, and with the settings erased
         // there are none.
         HouseFields(l).erase("GoalTag");
         HouseFields(l).erase("WorkerBuildingSettings");
       },
       "level_0.json: object \"Home\" (WorkerBuilding) field \"WorkerStartPositions\": the house starts with 1 "
       "workers and is upgraded up to 2 times, which needs 3 start positions; it has 0"},
      {"a house whose tag the level's asset lacks", [](nlohmann::json& l) { HouseFields(l)["GoalTag"] = "Hut"; },
       "level_0.json: object \"Home\" (WorkerBuilding) field \"GoalTag\": the level's buildings asset has no entry "
       "for the goal tag \"Hut\""},
  };
  for (const Case& c : cases) {
    // Adds the case's label to every failure in this round, so the expectations below need not
    // repeat it.
    SCOPED_TRACE(c.Label);
    Folder content;
    content.Write("scenes/empty.json",
                  R"({"format": 1, "context": {"installers": [{"type": "VersionManagerInstaller", "settings": {"Version": "2.0.0"}}]}, "objects": []})");
    // The level is made anew for each case because the change is done in place; a shared one would
    // gather the faults of all earlier cases.
    nlohmann::json level = Level();
    c.Break(level);
    content.Write("levels/pack1/level_0.json", level.dump());
    // The level's settings stay the same in every case, with empty lists, so the only difference
    // between two runs is the level file.
    content.Write("levels/pack1/level_0.settings.json",
                  nlohmann::json{{"type", "LevelSettings"}, {"Level", 0}, {"FullTime", 100}, {"GoldTime", 50},
                                 {"SilverTime", 0}, {"FailCount", 0}, {"PredictedFailCount", 0},
                                 {"GoalDefinitions", nlohmann::json::array()}, {"ResourcesOnStart", nlohmann::json::array()},
                                 {"VisibleResourceTypes", nlohmann::json::array()}, {"SpellsOnLevel", nlohmann::json::array()}}
                      .dump());
    const auto run = ContentBuilderTest::RunBuilder(content.Path, content.Path / "out" / "data");
    if (c.Reason.empty()) {
      // Each phrase is part of one or more of the reasons above, and together they cover them all.
      // The exit code is not looked at for this case, so it speaks of building refusals alone.
      for (const char* refusal : {"switching building", "buildings asset", "producing building", "start positions"})
        EXPECT_EQ(run.Output.find(refusal), std::string::npos) << run.Output;
      continue;
    }
    // A failing exit code alone could have another cause, so the reason must be found in the
    // output too. It is matched as a part of the text, which lets some cases leave out the file
    // name.
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << run.Output;
  }
}
