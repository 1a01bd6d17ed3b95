// The content builder's check of a level's decorations and animation followers: each broken case is
// refused with the level, the object and the field, and the shipped levels pass.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/content_builder/DecorationContentCheck.h"
#include "app/content_builder/SceneExpansion.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path Content = fs::path(GAME_SOURCE_DIR) / "content";
// The made-up scenes are checked against this real folder too, so the cases naming "Sprout" depend
// on that skeleton and on its having no "chop" animation.
const fs::path Skeletons = Content / "skeletons";

// Puts the objects under a single root, which is why the expected messages give paths such as
// "Level/Plant".
json Scene(json objects) { return {{"objects", {{{"name", "Level"}, {"children", std::move(objects)}}}}}; }

// An explicit {} passed for the components arrives as null, not as the empty array of the default.
json Named(const std::string& name, json components = json::array(), json children = json::array()) {
  return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// Turns the thrown refusal into text, with an empty string for a scene that passes. Other
// exception types are not caught here and fail the test.
std::string Refusal(const json& scene) {
  try {
    ContentBuilder::CheckDecorations(scene, "levels/pack1/level_9.json", Skeletons);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(DecorationContentCheck, RefusesAShortPlantATimelessPortalAndAFollowerNamingAMissingAnimation) {
  const json sparks = Named("Sparks", {{{"type", "ParticleSystem"}}});
  const json off = {{"name", "Off"}, {"active", false}};
  // The id is what the last case's reference, ref 7, points to when the skeleton sits on a child
  // object.
  const json sprout = {{"type", "SkeletalView"}, {"id", 7}, {"fields", {{"skeleton", "Sprout"}}}};
  struct Case {
    const char* Name;
    json Object;
    std::string Refusal;  // empty: passes
  };
  // In the second case the plant has three children, but "Off" is inactive and does not count,
  // hence "it has 2".
  const Case cases[] = {
      {"three stages", Named("Plant", {{{"type", "RevivingPlant"}}}, {Named("A"), Named("B", {}, {sparks}), Named("C")}), ""},
      {"particles and switched-off objects are no stages",
       Named("Plant", {{{"type", "RevivingPlant"}}}, {Named("A"), Named("B", {}, {sparks}), off}),
       "level_9.json: object \"Level/Plant\" (RevivingPlant) field \"children\": a reviving plant needs three "
       "stages below it (withered, reviving, revived); it has 2"},
      {"portal with time", Named("Portal", {{{"type", "PortalZone"}, {"fields", {{"Timer", 1.5}}}}}), ""},
      {"portal without time", Named("Portal", {{{"type", "PortalZone"}, {"fields", {{"Timer", 0}}}}}),
       "level_9.json: object \"Level/Portal\" (PortalZone) field \"Timer\": a portal zone opens over a time above 0 "
       "seconds"},
      {"follower beside its skeleton",
       Named("Tree", {sprout, {{"type", "SkeletonAnimationRandomIdleHandler"}}}), ""},
      {"follower by reference",
       Named("Tree", {{{"type", "SkeletonAnimationInteractHandler"}, {"fields", {{"SkeletonAnimation", {{"ref", 7}}}, {"InteractName", "chop"}}}}},
             {Named("Sprout", {sprout})}),
       "level_9.json: object \"Level/Tree\" (SkeletonAnimationInteractHandler) field \"InteractName\": names the "
       "animation \"chop\" that the skeleton \"Sprout\" lacks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string refusal = Refusal(Scene({c.Object}));
    // Passing cases need their own branch: searching for an empty string always succeeds, so find
    // would accept any refusal. The others match a part of the message, leaving room for text
    // around it.
    if (c.Refusal.empty())
      EXPECT_EQ(refusal, "");
    else
      EXPECT_NE(refusal.find(c.Refusal), std::string::npos) << refusal;
  }
}

TEST(DecorationContentCheck, TheShippedLevelsPass) {
  for (int level = 0; level <= 29; ++level) {
    SCOPED_TRACE(level);
    // Levels 0 to 14 come from pack1 and 15 to 29 from pack2.
    const char* pack = level < 15 ? "pack1" : "pack2";
    const fs::path file = Content / "levels" / pack / ("level_" + std::to_string(level) + ".json");
    // Reading stands outside the EXPECT below, so an exception here ends the whole test, while a
    // refused level still lets the later ones be checked.
    const auto expanded = ContentBuilder::ReadExpandedScene(file, Content);
    EXPECT_NO_THROW(ContentBuilder::CheckDecorations(expanded.Json, file, Skeletons));
  }
}

}  // namespace
