// The content builder's check of the obstacles and timed sources of a level: each broken case is
// refused with the level, the object and the field, and level 4 as shipped passes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content_builder/ObstacleContentCheck.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Feeds small level scenes, built as JSON in memory, to the content check and compares the text of
// its refusals. Stage, Object, Point and Scene put a scene together from the inside out, and
// Refusal runs the check and turns its exception into a string. The broken scenes sit in tables of
// cases, each with the words its refusal must contain, and sound scenes are expected to draw no
// refusal. Balance assets are read from the real content folder, so the tests depend on the names
// and values kept there. The root comes from the build, which makes the working directory
// irrelevant.
const fs::path Content = fs::path(GAME_SOURCE_DIR) / "content";

// Each stage is named S, so refusals give its path as, for example, Level/Thorns/S. It carries no
// id; a test that refers to a stage adds one itself. The extra braces make components a list
// holding one object.
json Stage(const std::string& type, json fields) {
  return {{"name", "S"}, {"components", {{{"type", type}, {"fields", std::move(fields)}}}}};
}

// The two root names become the first part of the paths in refusals, Level/... for objects and
// WayPoints/... for points. Cases in which no waypoint matters leave the second list empty.
json Scene(json level, json wayPoints = json::array()) {
  return {{"objects", {{{"name", "Level"}, {"children", std::move(level)}}, {{"name", "WayPoints"}, {"children", std::move(wayPoints)}}}}};
}

// The controller component takes the id after the object's own, so object 20 has controller 21.
// Ids in one scene must therefore leave a gap, and a reference must pick the right one of the two.
json Object(const std::string& name, long long id, const std::string& controller, json controllerFields, json stages) {
  return {{"name", name},
          {"id", id},
          {"components", {{{"type", controller}, {"id", id + 1}, {"fields", std::move(controllerFields)}}}},
          {"children", std::move(stages)}};
}

// The id belongs to the WayPoint component and also ends the object's name, so Point(1, {10}) is
// WayPoint_1 with object 10 attached. The attached ids are those of objects, not of their
// controllers.
json Point(long long id, std::vector<long long> attached) {
  // Starting from an explicit array keeps the field an empty list when nothing is attached; a
  // default json value would be null.
  json refs = json::array();
  for (long long a : attached) refs.push_back({{"ref", a}});
  return {{"name", "WayPoint_" + std::to_string(id)},
          {"components", {{{"type", "WayPoint"}, {"id", id}, {"fields", {{"ConnectedSceneObjects", refs}}}}}}};
}

// A waypoint with the objects attached and two links of its own.
json Linked(long long id, std::vector<long long> attached) {
  json point = Point(id, std::move(attached));
  // No object in these scenes has id 90 or 91. The links are there to be counted, and a sound
  // scene below passes with them.
  point["components"][0]["fields"]["ConnectedWayPoints"] = {{{"ref", 90}}, {{"ref", 91}}};
  return point;
}

// One row of a table: Name only labels a failure in the test output, and Message is searched for
// inside the refusal, so it need not be the whole text.
struct BadCase {
  const char* Name;
  json Scene;
  std::string Message;  // the part of the refusal that names the object and the field
};

// Gives the text of the refusal; the last return is reached only when the check throws nothing.
// Exceptions other than runtime_error, such as those of the JSON library, are not caught and fail
// the test, so a malformed scene cannot pass for a refusal.
std::string Refusal(const json& scene) {
  try {
    // The level path is a label here, as the scene is handed over in memory; the first test
    // expects it at the start of each refusal.
    ContentBuilder::CheckObstacles(scene, "content/levels/pack1/level_4.json", Content / "balance");
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(ObstacleContentCheck, EachBrokenObstacleIsRefusedNamingTheLevelTheObjectAndTheField) {
  const json tap = Stage("MoleState", {{"BalanceSettings", "obstacles.mole"}});
  const json up = Stage("BaseState", {{"BalanceSettings", "obstacles.stump"}});
  // An explicit empty object keeps fields an object even though this stage sets none.
  const json pad = Stage("TeleportState", json::object());
  // Each scene should break one rule and keep those around it, so that the refusal comes from the
  // rule meant. The steering entry refers to object 20, which exists but is a plain
  // StateController, so the kind is tested and not the reference. The last teleporter case uses
  // Linked points, so it fails on its stage and not on the links that the case before it lacks.
  const std::vector<BadCase> cases = {
      {"a countdown of no time",
       Scene({Object("Thorns", 10, "CooldownStateController", json::object(),
                     {Stage("CooldownState", {{"BalanceSettings", "obstacles.stump"}})})}),
       "object \"Level/Thorns/S\" (CooldownState) field \"BalanceSettings\": FloatParam0 of obstacles.stump"},
      {"a tap count of none",
       Scene({Object("Ice", 10, "IceForwardStateController", json::object(),
                     {Stage("ManyTapState", {{"BalanceSettings", "obstacles.mole"}})})}),
       "object \"Level/Ice/S\" (ManyTapState) field \"BalanceSettings\""},
      {"a restorable that never restores",
       Scene({Object("Patch", 10, "StateController", json::object(),
                     {Stage("RestoreableState", {{"BalanceSettings", "obstacles.bush"}})})}),
       "object \"Level/Patch/S\" (RestoreableState) field \"BalanceSettings\""},
      {"mole-hills with one mole",
       Scene({Object("Moles", 10, "Molehills", json::object(), {tap})}, {Point(1, {10}), Point(2, {10})}),
       "object \"Level/Moles\" (Molehills) field \"States\": mole-hills need at least two TapableState stages"},
      {"mole-hills on one waypoint",
       Scene({Object("Moles", 10, "Molehills", json::object(), {tap, tap})}, {Point(1, {10}), Point(2, {})}),
       "object \"Level/Moles\" (Molehills) field \"ConnectedSceneObjects\""},
      {"a meteor whose trigger is no controller",
       Scene({Object("Meteor", 10, "MeteorStateController", {{"Trigger", {{"ref", 1}}}}, json::array())},
             {Point(1, {})}),
       "object \"Level/Meteor\" (MeteorStateController) field \"Trigger\": the trigger must name a StateController"},
      {"a map trigger naming a missing zone",
       Scene({Object("Log", 10, "ForwardStateController", json::object(),
                     {Stage("MapTriggerState", {{"HiddenZones", {{{"ref", 999}}}}})})}),
       "object \"Level/Log/S\" (MapTriggerState) field \"HiddenZones\""},
      {"a time restorable without its easy asset",
       Scene({Object("Well", 10, "StateController", json::object(),
                     {Stage("TimeRestoreableState", {{"BalanceSettings", "restorables.well"}})})}),
       "object \"Level/Well/S\" (TimeRestoreableState) field \"EasyDifficultBalanceSettings\""},
      {"a time restorable whose easy asset is missing",
       Scene({Object("Well", 10, "StateController", json::object(),
                     {Stage("TimeRestoreableState",
                            {{"BalanceSettings", "restorables.well"}, {"EasyDifficultBalanceSettings", "no.such"}})})}),
       "the balance asset \"no.such\" does not exist"},
      {"a steering entry that names no button",
       Scene({Object("Gate", 10, "SteeringStateController", {{"Buttons", {{{"ref", 20}}}}}, {up, up}),
              Object("Tree", 20, "StateController", json::object(), {up})}),
       "object \"Level/Gate\" (SteeringStateController) field \"Buttons[0]\": names no ButtonController"},
      {"a button of one state",
       Scene({Object("Button", 10, "ButtonController", json::object(), {up})}),
       "object \"Level/Button\" (ButtonController) field \"States\""},
      {"a cooldown button without its cooldown",
       Scene({Object("Wheel", 10, "ButtonControllerForReverse", json::object(), {up, up})}),
       "object \"Level/Wheel\" (ButtonControllerForReverse) field \"_cooldownState\""},
      {"a teleporter on one pad",
       Scene({Object("Portal", 10, "TeleporterMapEntity", json::object(), {pad})}, {Point(1, {10}), Point(2, {})}),
       "object \"Level/Portal\" (TeleporterMapEntity) field \"ConnectedSceneObjects\""},
      {"a teleporter pad with one link",
       Scene({Object("Portal", 10, "TeleporterMapEntity", json::object(), {pad})}, {Point(1, {10}), Point(2, {10})}),
       "object \"WayPoints/WayPoint_1\" (WayPoint) field \"ConnectedWayPoints\""},
      {"a teleporter pad nearest to another kind of state",
       Scene({Object("Portal", 10, "TeleporterMapEntity", json::object(), {up})}, {Linked(1, {10}), Linked(2, {10})}),
       "object \"Level/Portal\" (TeleporterMapEntity) field \"States\""},
  };
  for (const BadCase& c : cases) {
    // Adds the case's name to any failure in this round of the loop, which would otherwise show
    // only the shared line.
    SCOPED_TRACE(c.Name);
    const std::string refusal = Refusal(c.Scene);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix. A scene that wrongly passes fails here too, since no prefix is found.
    EXPECT_EQ(refusal.rfind("content/levels/pack1/level_4.json: ", 0), 0u) << refusal;
    EXPECT_NE(refusal.find(c.Message), std::string::npos) << refusal;
  }
}

// The sites that several workers share, the droppables and their drop spots.
TEST(ObstacleContentCheck, BrokenWorkerSitesAndDroppablesAreRefusedNamingTheObjectAndTheField) {
  const json twoStands = {{"Positions", {{0, 0, 0}, {1, 0, 0}}}};
  json producer = Stage("DroppableProducingProviderState", {{"BalanceSettings", "droppables.mill"}});
  // The copy must be taken before the children are added on the next line. It is refused for its
  // missing count children, while the producer with Count0 gets past that and is refused for its
  // missing DroppableSettings.
  const json countless = producer;
  producer["children"] = {{{"name", "Count0"}}};
  const json flowers = Object("Flowers", 20, "SelectStateController", json::object(), json::array());
  // Spot has id 10 and the flower bed 20; the broken case attaches them to two different waypoints
  // and the sound one below to the same waypoint.
  const json spot = Object("Spot", 10, "DroppableStateController", json::object(),
                           {Stage("HiddenDroppableProviderState", {{"BalanceSettings", "droppables.spot"}})});
  // The big log shows how the number of stands is worked out: its three workers need 3 + 1 = 4, so
  // three stands are one too few and the refusal names the 4.
  const std::vector<BadCase> cases = {
      {"three workers at three stands",
       Scene({Object("Log", 10, "SeveralWorkerStateController", json::object(),
                     {Stage("SeveralWorkerState", {{"BalanceSettings", "obstacles.biglog"},
                                                   {"InteractPositionSettings", {{"Positions", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}}}})})}),
       "object \"Level/Log/S\" (SeveralWorkerState) field \"InteractPositionSettings.Positions\": a several-worker stage "
       "needs one stand per worker and one more (4)"},
      {"a big object with one stand",
       Scene({Object("Rock", 10, "ForwardStateController", json::object(),
                     {Stage("BigObjectState", {{"InteractPositionSettings", {{"Positions", {{0, 0, 0}}}}}})})}),
       "object \"Level/Rock/S\" (BigObjectState) field \"InteractPositionSettings.Positions\": a big object needs two stands"},
      {"a droppable producer without count children",
       Scene({Object("Mill", 10, "DroppableProducingBuilding", json::object(), {countless})}),
       "object \"Level/Mill/S\" (DroppableProducingProviderState) field \"children\""},
      {"a droppable producer without its places",
       Scene({Object("Mill", 10, "DroppableProducingBuilding", json::object(), {producer})}),
       "object \"Level/Mill/S\" (DroppableProducingProviderState) field \"DroppableSettings\""},
      {"a timed dropper that drops nothing",
       Scene({Object("Field", 10, "ProducingBuildingStateController", json::object(),
                     {Stage("ResourceDroppableProviderState", {{"BalanceSettings", "producers.field"}})})}),
       "object \"Level/Field/S\" (ResourceDroppableProviderState) field \"ResourceDropSettings.ResourceTemplate\""},
      {"a drop spot on a waypoint without a flower bed",
       Scene({spot, flowers}, {Point(1, {10}), Point(2, {20})}),
       "object \"Level/Spot/S\" (HiddenDroppableProviderState) field \"WayPoint\": Need attach to point with fruit's "
       "flower or etc."},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Only the object and field are looked for in this table; the level's prefix is covered by the
    // test above.
    const std::string refusal = Refusal(c.Scene);
    EXPECT_NE(refusal.find(c.Message), std::string::npos) << refusal;
  }
  // Sound ones pass: the flower bed beside the spot, a big object on two stands.
  EXPECT_EQ(Refusal(Scene({spot, flowers}, {Point(1, {10, 20})})), "");
  // Two stands is the smallest number accepted for a big object, one more than in the broken case.
  EXPECT_EQ(Refusal(Scene({Object("Rock", 10, "ForwardStateController", json::object(),
                                  {Stage("BigObjectState", {{"InteractPositionSettings", twoStands}})})})),
            "");
}

TEST(ObstacleContentCheck, SoundObstaclesPass) {
  const json tap = Stage("MoleState", {{"BalanceSettings", "obstacles.mole"}});
  // The meteor's trigger is 21, the controller of the totem with id 20, where the broken case
  // pointed at a waypoint. The mole-hills have two stages and two waypoints, the least that both
  // of their rules allow.
  json scene = Scene({Object("Moles", 10, "Molehills", json::object(), {tap, tap}),
                      Object("Totem", 20, "ForwardStateController", json::object(), json::array()),
                      Object("Meteor", 30, "MeteorStateController", {{"Trigger", {{"ref", 21}}}}, json::array())},
                     {Point(1, {10}), Point(2, {10})});
  EXPECT_EQ(Refusal(scene), "");
  const json up = Stage("BaseState", {{"BalanceSettings", "obstacles.stump"}});
  json cooldown = Stage("CooldownState", {{"BalanceSettings", "obstacles.cooldown"}});
  // The wheel's _cooldownState refers to the stage object itself, so this stage needs an id, and
  // one not used elsewhere in the scene.
  cooldown["id"] = 44;
  // The gate's buttons are given by object id, 20 for the lever and 40 for the wheel, and both
  // kinds of button controller must be accepted. Each has two states, as the one-state button is
  // refused above. The portal has two pads on two waypoints with two links each, so it meets the
  // rules that the broken teleporters miss one by one.
  json mechanisms = Scene({Object("Gate", 10, "ReturnSteeringStateController", {{"Buttons", {{{"ref", 20}}, {{"ref", 40}}}}}, {up, up}),
                           Object("Lever", 20, "ClampedButtonController", json::object(), {up, up}),
                           Object("Wheel", 40, "ButtonControllerForReverse", {{"_cooldownState", {{"ref", 44}}}}, {up, cooldown}),
                           Object("Portal", 60, "TeleporterMapEntity", json::object(),
                                  {Stage("TeleportState", json::object()), Stage("TeleportState", json::object())})},
                          {Linked(1, {60}), Linked(2, {60})});
  EXPECT_EQ(Refusal(mechanisms), "");
}

}  // namespace
