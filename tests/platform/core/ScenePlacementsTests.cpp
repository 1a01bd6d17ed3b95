/*
 * Expands template placements in scene JSON into plain objects and checks the result, the refusals
 * and the wording of messages. Templates come from an in-memory map through a reader function, so
 * no files are needed. Most tests go through Expand, which fixes the file name and the depth
 * limit; the run-time test goes through a scene source, which expands as it loads. Ids are the
 * thread through it all: each placement gets its own, and references written against the template
 * have to follow.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/SceneData.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/ScenePlacements.h"
#include "platform/core/SceneSystem.h"

using nlohmann::json;
using Engine::ScenePlacements;

namespace {

// A bush with two stages, a sign that refers to the bush's second stage, and a patch that places two
// bushes of its own.
std::map<std::string, std::string> Templates() {
  // The ids in Bush are 1 for the root, 2 for the collider and 3 for Stump; the tests refer to
  // them by these numbers. Full carries two BaseState components, so an override has to be able to
  // tell them apart. Loop and Loop2 place each other and Self places itself, for the refusals.
  return {
      {"prefabs/Bush.json", R"({"root": {"name": "Bush", "id": 1, "context": {"installers": ["InteractableInstaller"]},
         "components": [{"type": "StateController", "fields": {"StartState": 0, "GoalTag": "bush", "Layer": "Layer5"}},
                        {"type": "CircleCollider2D", "id": 2, "fields": {"radius": 0.5, "offset": [0, 0.2]}}],
         "children": [
           {"name": "Full", "scale": [2, 2, 1], "components": [
             {"type": "SpriteRenderer", "fields": {"sprite": {"atlas": "Objects", "name": "BushFull"}}},
             {"type": "BaseState", "fields": {"BalanceSettings": "stores.bush", "AudioSettings": {"Finish": "Click"}}},
             {"type": "BaseState", "fields": {"Interactable": true, "Steps": [1, 2, 3]}}]},
           {"name": "Stump", "id": 3, "components": [
             {"type": "BaseState", "fields": {"Interactable": false, "Next": {"ref": 1}}}]}]}})"},
      {"prefabs/Patch.json", R"({"root": {"name": "Patch", "children": [
         {"template": "prefabs/Bush.json", "id": 10, "name": "Left", "position": [-1, 0, 0]},
         {"template": "prefabs/Bush.json", "id": 20, "name": "Right", "position": [1, 0, 0]},
         {"name": "Marker", "components": [{"type": "Marker", "fields": {"Target": {"placed": 20, "id": 3}}}]}]}})"},
      {"prefabs/Loop.json", R"({"root": {"name": "Loop", "children": [{"template": "prefabs/Loop2.json"}]}})"},
      {"prefabs/Loop2.json", R"({"root": {"name": "Loop2", "children": [{"template": "prefabs/Loop.json"}]}})"},
      {"prefabs/Self.json", R"({"root": {"name": "Self", "children": [{"template": "prefabs/Self.json"}]}})"},
  };
}

// The returned function owns the map, so it stays usable after the caller's copy is gone. An
// unknown path gives nullopt, which the expansion turns into its "no template" error.
ScenePlacements::TemplateReader Reader(std::map<std::string, std::string> files) {
  return [files = std::move(files)](std::string_view path) -> std::optional<std::string> {
    auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

// The file name given here is the one the expected messages begin with.
json Expand(const json& scene, std::map<std::string, std::string> files = Templates()) {
  return ScenePlacements::Expand(scene, "levels/level_9.json", Reader(std::move(files)), Engine::SceneData::MaxDepth);
}

json Scene(json objects) { return {{"format", 1}, {"name", "level_9"}, {"objects", std::move(objects)}}; }

// Returns a reference into the object passed in, so that object must outlive the result. The
// object must have a "children" list, since reading a missing key of a const json is not allowed.
const json& Child(const json& object, const std::string& name) {
  for (const json& child : object["children"])
    if (child.value("name", "") == name) return child;
  // A misspelt child name in a test ends that test here, so no wrong object is compared.
  throw std::logic_error("no child " + name);
}

}  // namespace

// A placement becomes the template's objects with the placement's own position, name, overrides and
// additions; ids inside the template are renumbered for each placement, the root taking the
// placement's id, and references follow them.
TEST(ScenePlacements, PlacementsExpandIntoTheTemplateWithOverridesAndAdditions) {
  // The overrides use each form of the address, written as child, colon, then component and field.
  // An empty child means the template's root; no index means the first component of that type, and
  // [1] the second. Without a component, as in "Full:scale", the object's own field is set. A null
  // removes the field. The highest id written in this scene is 1102, which the check on fresh ids
  // relies on.
  const json scene = Scene(json::parse(R"([
    {"name": "Level", "id": 5, "children": [
      {"template": "prefabs/Bush.json", "id": 1101, "name": "Bush_1", "position": [-2, 1, 1],
       "overrides": {":StateController.GoalTag": "berry",
                     "Full:SpriteRenderer.sprite.name": "BerryFull",
                     "Full:BaseState[1].Steps[2]": 9,
                     "Full:BaseState.AudioSettings": null,
                     "Full:scale": [1.5, 1.5, 1],
                     "Stump:active": false},
       "components": [{"type": "Outline", "fields": {"Size": 1}}],
       "children": [{"name": "Shadow"}]},
      {"template": "prefabs/Bush.json", "id": 1102, "name": "Bush_2"}]},
    {"name": "WayPoint", "components": [{"type": "WayPoint", "id": 7, "fields": {
      "ConnectedSceneObjects": [{"ref": 1101}, {"ref": 1102}],
      "Stumps": [{"placed": 1101, "id": 3}, {"placed": 1102, "id": 3}],
      "Collider": {"placed": 1102, "id": 2}}}]}])"));
  const json out = Expand(scene);
  // The checks below read the result by position, which makes sense only once no placement is left
  // in it.
  ASSERT_FALSE(ScenePlacements::HasPlacements(out));
  const json& level = out["objects"][0];
  const json& bush1 = level["children"][0];
  const json& bush2 = level["children"][1];
  EXPECT_EQ(bush1["name"], "Bush_1");
  EXPECT_EQ(bush1["id"], 1101);
  EXPECT_EQ(bush1["position"], json::parse("[-2, 1, 1]"));
  EXPECT_EQ(bush1["context"]["installers"][0], "InteractableInstaller");
  EXPECT_EQ(bush1["components"][0]["fields"]["GoalTag"], "berry");
  EXPECT_EQ(bush2["components"][0]["fields"]["GoalTag"], "bush") << "an override reaches its own placement only";
  const json& full = Child(bush1, "Full");
  // Only the name inside the sprite was overridden; the atlas beside it must keep the template's
  // value.
  EXPECT_EQ(full["components"][0]["fields"]["sprite"], json::parse(R"({"atlas": "Objects", "name": "BerryFull"})"));
  // components[1] is the first BaseState of Full, after the SpriteRenderer, and lost its
  // AudioSettings to the null.
  EXPECT_FALSE(full["components"][1]["fields"].contains("AudioSettings"));
  // BaseState[1] is components[2], as the index counts within the type and from zero. Steps[2]
  // turns [1, 2, 3] into [1, 2, 9].
  EXPECT_EQ(full["components"][2]["fields"]["Steps"], json::parse("[1, 2, 9]"));
  EXPECT_EQ(full["scale"], json::parse("[1.5, 1.5, 1]"));
  EXPECT_EQ(Child(bush1, "Stump")["active"], false);
  // The template writes no "active" for Stump, so the override added the field, and to the first
  // bush alone.
  EXPECT_FALSE(Child(bush2, "Stump").contains("active"));
  // Additions come after the template's own.
  EXPECT_EQ(bush1["components"].back()["type"], "Outline");
  // Full and Stump come before it, so the positions of the template's own children do not shift.
  EXPECT_EQ(bush1["children"].back()["name"], "Shadow");

  // Fresh ids above the file's own, distinct between the two bushes; the template's reference to its
  // root now names each placement's root.
  const int stump1 = Child(bush1, "Stump")["id"], stump2 = Child(bush2, "Stump")["id"];
  const int collider2 = bush2["components"][1]["id"];
  // The template's id 3 could clash with an id in the scene, so new numbers start above 1102.
  EXPECT_GT(stump1, 1102);
  EXPECT_NE(stump1, stump2);
  // The template wrote {"ref": 1}, its own root. That root took the placement's id, so the
  // reference becomes 1101 here and 1102 in the other bush.
  EXPECT_EQ(Child(bush1, "Stump")["components"][0]["fields"]["Next"], json::parse(R"({"ref": 1101})"));
  EXPECT_EQ(Child(bush2, "Stump")["components"][0]["fields"]["Next"], json::parse(R"({"ref": 1102})"));
  const json& fields = out["objects"][1]["components"][0]["fields"];
  EXPECT_EQ(fields["ConnectedSceneObjects"], json::parse(R"([{"ref": 1101}, {"ref": 1102}])"));
  // {"placed": 1101, "id": 3} means what was id 3 in the template of placement 1101. After
  // expansion it is a plain "ref" to the fresh number, with no "placed" left over.
  EXPECT_EQ(fields["Stumps"], (json{{{"ref", stump1}}, {{"ref", stump2}}}));
  EXPECT_EQ(fields["Collider"], (json{{"ref", collider2}}));

  // The expanded data reads as plain scene data: every id once.
  const Engine::SceneData data = Engine::ParseSceneData(out, "levels/level_9.json");
  std::vector<int> ids;
  // A lambda cannot name itself, so it is handed itself as self. The return type must be written
  // out, because the recursive call comes before it could be deduced.
  auto gather = [&ids](const Engine::ObjectData& o, auto& self) -> void {
    // Zero stands for no id; if it were gathered, two objects without ids would look like a clash.
    if (o.LocalId) ids.push_back(o.LocalId);
    for (const auto& c : o.Components)
      if (c.LocalId) ids.push_back(c.LocalId);
    for (const auto& child : o.Children) self(child, self);
  };
  for (const auto& o : data.Objects) gather(o, gather);
  // adjacent_find compares neighbours only, so equal ids must first be brought together.
  // Components and objects share one list because they share one set of ids.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "two objects share an id";
}

// A template that places templates expands them first; two placements of it keep apart.
TEST(ScenePlacements, NestedTemplatesExpandWithTheirOwnIds) {
  // The override for South addresses Right, which in Patch is itself a placement of Bush. Its
  // StateController exists only once Bush has been expanded, so inner placements must be expanded
  // before outer overrides are applied.
  const json out = Expand(Scene(json::parse(R"([
    {"template": "prefabs/Patch.json", "id": 100, "name": "North"},
    {"template": "prefabs/Patch.json", "id": 200, "name": "South", "overrides": {"Right:StateController.GoalTag": "south"}}])")));
  const json& north = out["objects"][0];
  const json& south = out["objects"][1];
  EXPECT_EQ(Child(north, "Left")["components"][0]["type"], "StateController");
  EXPECT_EQ(Child(south, "Right")["components"][0]["fields"]["GoalTag"], "south");
  // North and South come from the same template text, so this would read "south" if the override
  // had changed a shared copy.
  EXPECT_EQ(Child(north, "Right")["components"][0]["fields"]["GoalTag"], "bush");
  // The marker in each patch points at its own right bush's stump.
  const json& northStump = Child(Child(north, "Right"), "Stump");
  const json& southStump = Child(Child(south, "Right"), "Stump");
  EXPECT_NE(northStump["id"], southStump["id"]);
  // The marker's {"placed": 20, "id": 3} was written once in Patch. The 20 is looked up within
  // each patch's own expansion, so the two markers end at different stumps.
  EXPECT_EQ(Child(north, "Marker")["components"][0]["fields"]["Target"], (json{{"ref", northStump["id"]}}));
  EXPECT_EQ(Child(south, "Marker")["components"][0]["fields"]["Target"], (json{{"ref", southStump["id"]}}));
}

// What cannot be expanded is refused, naming the file, the placement and the field.
TEST(ScenePlacements, BadPlacementsAreRefusedNamingFilePlacementAndField) {
  // Message is a part of the expected text, not the whole. Some cases start it with the file name,
  // others only at the placement or the override.
  struct Case {
    const char* Label;
    const char* Objects;
    std::string Message;
  };
  // The reference cases depend on Bush holding the ids 1, 2 and 3. An id of 4 inside the placement
  // is therefore unknown, and so is a plain "ref" to 4 in a file whose only id is 1. BaseState[2]
  // is refused because Full has two of them, numbered 0 and 1. In the last case Loop leads to
  // Loop2 and back, and the message names Loop, the template met for the second time.
  const std::vector<Case> cases = {
      {"a template that does not exist", R"([{"template": "prefabs/Rock.json", "name": "Rock_1"}])",
       "levels/level_9.json: placement \"Rock_1\" field \"template\": no template prefabs/Rock.json"},
      {"an override of a child the template lacks",
       R"([{"template": "prefabs/Bush.json", "name": "B", "overrides": {"Empty:BaseState.Interactable": true}}])",
       "levels/level_9.json: placement \"B\" (prefabs/Bush.json) override \"Empty:BaseState.Interactable\": the template has no child \"Empty\""},
      {"an override of a component type the object lacks",
       R"([{"template": "prefabs/Bush.json", "name": "B", "overrides": {"Stump:SpriteRenderer.sprite": 1}}])",
       "placement \"B\" (prefabs/Bush.json) override \"Stump:SpriteRenderer.sprite\": the template's child \"Stump\" has no SpriteRenderer"},
      {"an override of a field the component lacks",
       R"([{"template": "prefabs/Bush.json", "name": "B", "overrides": {":StateController.Count": 3}}])",
       "override \":StateController.Count\": the template's StateController has no field \"Count\""},
      {"an override of a nested field the component lacks",
       R"([{"template": "prefabs/Bush.json", "name": "B", "overrides": {"Full:SpriteRenderer.sprite.nme": "X"}}])",
       "the template's SpriteRenderer has no field \"sprite.nme\""},
      {"[n] past the components of a type",
       R"([{"template": "prefabs/Bush.json", "name": "B", "overrides": {"Full:BaseState[2].Interactable": false}}])",
       "override \"Full:BaseState[2].Interactable\": [2] is past the 2 BaseState components of the template's child \"Full\""},
      {"an override without a child path", R"([{"template": "prefabs/Bush.json", "name": "B", "overrides": {"StateController.Layer": 1}}])",
       "override \"StateController.Layer\": an override is written"},
      {"a reference to a placement that does not exist",
       R"([{"name": "W", "components": [{"type": "WayPoint", "fields": {"Target": {"placed": 77, "id": 3}}}]},
           {"template": "prefabs/Bush.json", "id": 1, "name": "B"}])",
       "levels/level_9.json: W [WayPoint]: a reference names the placement 77, which this file does not hold"},
      {"a reference to an id the template does not hold",
       R"([{"name": "W", "components": [{"type": "WayPoint", "fields": {"Target": {"placed": 1, "id": 4}}}]},
           {"template": "prefabs/Bush.json", "id": 1, "name": "B"}])",
       "W [WayPoint]: a reference names the id 4 inside placement \"B\" (prefabs/Bush.json), which its template does not hold"},
      {"a reference to an id the file does not hold",
       R"([{"name": "W", "components": [{"type": "WayPoint", "fields": {"Target": {"ref": 4}}}]},
           {"template": "prefabs/Bush.json", "id": 1, "name": "B"}])",
       "W [WayPoint]: a reference names the id 4, which this file does not hold"},
      {"two placements with one id",
       R"([{"template": "prefabs/Bush.json", "id": 1, "name": "B1"}, {"template": "prefabs/Bush.json", "id": 1, "name": "B2"}])",
       "placement \"B2\" (prefabs/Bush.json): two placements share the id 1"},
      {"a misspelt placement field", R"([{"template": "prefabs/Bush.json", "name": "B", "override": {}}])",
       "placement \"B\" (prefabs/Bush.json): a placement has no field \"override\""},
      {"a template that places itself", R"([{"template": "prefabs/Self.json", "name": "S"}])",
       "prefabs/Self.json places itself"},
      {"a template that places itself through another", R"([{"template": "prefabs/Loop.json", "name": "L"}])",
       "prefabs/Loop.json places itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      Expand(Scene(json::parse(c.Objects)));
      // Reached only when Expand did not throw; without this line an accepted bad placement would
      // pass unnoticed.
      ADD_FAILURE() << "expanded";
    } catch (const Engine::SceneDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
  }
}

// Templates nest only so deep: a chain one longer than the bound is refused, the bound itself is not.
TEST(ScenePlacements, NestingPastTheBoundIsRefused) {
  // Builds t0.json to t(length-1).json, each placing the next and the last placing nothing. For a
  // length of 2, t0 places t1 and the chain ends there. As the scene places t0, the length is also
  // the number of template levels.
  auto chain = [](int length) {
    std::map<std::string, std::string> files;
    for (int i = 0; i < length; ++i) {
      const std::string next = i + 1 < length ? R"(, "children": [{"template": "t)" + std::to_string(i + 1) + R"(.json"}])" : "";
      files["t" + std::to_string(i) + ".json"] = R"({"root": {"name": "T)" + std::to_string(i) + "\"" + next + "}}";
    }
    return files;
  };
  const json scene = Scene(json::parse(R"([{"template": "t0.json"}])"));
  // No template repeats in the chain, so the longer one can be refused for its depth alone and not
  // for placing itself.
  EXPECT_NO_THROW(Expand(scene, chain(ScenePlacements::MaxNesting)));
  try {
    Expand(scene, chain(ScenePlacements::MaxNesting + 1));
    ADD_FAILURE() << "expanded";
  } catch (const Engine::SceneDataError& e) {
    // The 8 is written out here while the chains follow MaxNesting, so a change of that bound
    // needs this text changed as well.
    EXPECT_NE(std::string(e.what()).find("templates nest deeper than 8 levels"), std::string::npos) << e.what();
  }
}

// Read at run time, a scene's placements are expanded through the templates at hand; a broken one is an
// error naming the scene, and a scene that places templates where none can be read is refused.
TEST(ScenePlacements, ScenesReadAtRunTimeExpandOrAreRefusedWhole) {
  Engine::MemorySceneSource withTemplates(Reader(Templates()));
  withTemplates.Add("good", Scene(json::parse(R"([{"template": "prefabs/Bush.json", "id": 3, "name": "B"}])")).dump());
  // Add accepts the broken scene, and the error comes from Load. Ground is a valid object ahead of
  // the bad placement, yet the load yields no scene at all, not one holding Ground alone.
  withTemplates.Add("bad", Scene(json::parse(R"([{"name": "Ground"}, {"template": "prefabs/Rock.json", "name": "R"}])")).dump());
  const Engine::SceneData good = withTemplates.Load("good");
  ASSERT_EQ(good.Objects.size(), 1u);
  EXPECT_EQ(good.Objects[0].Name, "B");
  // The placement's id 3 is also the id of Stump inside the template. The root keeps the 3 the
  // scene gave it.
  EXPECT_EQ(good.Objects[0].LocalId, 3);
  EXPECT_EQ(good.Objects[0].Children.size(), 2u);
  EXPECT_THROW(
      {
        try {
          withTemplates.Load("bad");
        } catch (const Engine::SceneDataError& e) {
          // A scene from this source is named "memory:" and its name, which takes the place of the
          // file path in the message.
          EXPECT_NE(std::string(e.what()).find("memory:bad: placement \"R\" field \"template\": no template"), std::string::npos)
              << e.what();
          // Thrown on so that EXPECT_THROW sees the type; the inner catch is there only to read
          // the message.
          throw;
        }
      },
      Engine::SceneDataError);
  // Built without a reader, this source has no way to get a template. The placement must then fail
  // the load and not be dropped or left unexpanded.
  Engine::MemorySceneSource withoutTemplates;
  withoutTemplates.Add("good", Scene(json::parse(R"([{"template": "prefabs/Bush.json", "name": "B"}])")).dump());
  EXPECT_THROW(withoutTemplates.Load("good"), Engine::SceneDataError);
}

// A message about an object at or below a placement names the placement and its template.
TEST(ScenePlacements, MessagesAboutPlacedObjectsNameThePlacement) {
  // "Level/Bush_1" is also the beginning of "Level/Bush_10", so a plain prefix search would name
  // the wrong template for the second bush.
  const std::vector<ScenePlacements::Origin> origins = {{"Level/Bush_1", "prefabs/objects/BerryBush.json"},
                                                        {"Level/Bush_10", "prefabs/objects/Tree.json"}};
  // The message is about Full, a child of the placement. The note names the placement above it and
  // is added at the end, leaving the text before it unchanged.
  EXPECT_EQ(ScenePlacements::NamePlacement("level_0.json: Level/Bush_1/Full field \"X\": bad", origins),
            "level_0.json: Level/Bush_1/Full field \"X\": bad (placed from prefabs/objects/BerryBush.json as \"Level/Bush_1\")");
  // The path must match up to a whole name: here Bush_10 is followed by a colon, above Bush_1 by a
  // slash.
  EXPECT_EQ(ScenePlacements::NamePlacement("Level/Bush_10: bad", origins),
            "Level/Bush_10: bad (placed from prefabs/objects/Tree.json as \"Level/Bush_10\")");
  // Bush_2 is not among the origins, so its message comes back as it was.
  EXPECT_EQ(ScenePlacements::NamePlacement("Level/Bush_2: bad", origins), "Level/Bush_2: bad");
}
