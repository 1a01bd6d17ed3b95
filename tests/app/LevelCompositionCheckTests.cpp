// The content builder's refusal of effect templates that play nothing and of levels without the
// dead-end check.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/content_builder/LevelCompositionCheck.h"
#include "app/content_builder/SceneExpansion.h"
#include "tests/services/ContentBuilderRun.h"

namespace {

// A bush whose second stage plays `effect` when it starts ({"prefab": path}, or nothing).
nlohmann::json Level(const nlohmann::json& effect, const nlohmann::json& installers) {
  // With a null effect FXSettings stays an empty object; the OnStarted key is left out rather than
  // written as null.
  nlohmann::json fx = nlohmann::json::object();
  if (!effect.is_null()) fx["OnStarted"] = effect;
  // The extra braces around the component make "components" an array of one object; without them
  // nlohmann would build a plain object with the keys type and fields. The names Level, Bush and
  // Half nest into the path "Level/Bush/Half" that the expected messages quote.
  nlohmann::json stage = {{"name", "Half"}, {"components", {{{"type", "BaseState"}, {"fields", {{"FXSettings", fx}}}}}}};
  nlohmann::json bush = {{"name", "Bush"}, {"children", {stage}}};
  return {{"name", "level_7"},
          {"context", {{"installers", installers}}},
          {"objects", {{{"name", "Level"}, {"children", {bush}}}}}};
}

// Gives the message of the first check that throws, or an empty string when both pass. The effect
// check runs first, so a level failing both reports only its effect. An exception that is not a
// runtime_error escapes and fails the test.
std::string Refusal(const nlohmann::json& level, const ContentBuilderTest::Folder& content) {
  try {
    ContentBuilder::ExpandedContent expanded(content.Path);
    ContentBuilder::CheckEffectTemplates(level, "content/levels/pack1/level_7.json", expanded);
    ContentBuilder::CheckDeadlockInstaller(level, "content/levels/pack1/level_7.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(LevelCompositionCheck, RefusesAnEffectThatPlaysNothingAndALevelWithoutTheDeadlockInstaller) {
  ContentBuilderTest::Folder content;
  // The particle system sits on a child, so a check that looked only at the template's root would
  // wrongly refuse it.
  content.Write("prefabs/Sparks.json", R"({"root": {"name": "Sparks", "children": [
      {"name": "Burst", "components": [{"type": "ParticleSystem", "fields": {"rate": 5}}]}]}})");
  // This template exists and has a component, which keeps its refusal apart from that of a missing
  // file.
  content.Write("prefabs/Blank.json", R"({"root": {"name": "Blank", "components": [{"type": "SpriteRenderer"}]}})");
  // A list whose first element is a plain string becomes an array: one installer given by name,
  // then one given as an object with type and settings. Both forms occur in the cases below.
  const nlohmann::json deadlock = {"SignalBusInstaller", {{"type", "DeadlockManagerInstaller"},
                                                          {"settings", {{"EnableDeadlockHandler", true}}}}};
  struct Case {
    const char* Label;
    nlohmann::json Effect;
    nlohmann::json Installers;
    std::string Error;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"no effect", nullptr, deadlock, ""},
      {"particles below the root", {{"prefab", "prefabs/Sparks.json"}}, deadlock, ""},
      {"the installer by name alone", nullptr, {"DeadlockManagerInstaller"}, ""},
      {"a template without particles", {{"prefab", "prefabs/Blank.json"}}, deadlock,
       "level_7.json: Level/Bush/Half field \"FXSettings.OnStarted\": the effect template \"prefabs/Blank.json\" "
       "has no particle system to play"},
      {"a missing template", {{"prefab", "prefabs/Gone.json"}}, deadlock,
       "level_7.json: Level/Bush/Half field \"FXSettings.OnStarted\": the effect template \"prefabs/Gone.json\" is "
       "missing"},
      {"a scope without the deadlock installer", nullptr, {"SignalBusInstaller"},
       "level_7.json: level 7 does not list the \"DeadlockManagerInstaller\" among its installers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(Refusal(Level(c.Effect, c.Installers), content), c.Error);
  }
}

// Over a content folder: a level is refused naming it, a scene that is no level needs no installer.
TEST(LevelCompositionCheck, EveryLevelOfTheContentIsChecked) {
  ContentBuilderTest::Folder content;
  content.Write("scenes/menu.json", R"({"name": "menu", "context": {"installers": ["SignalBusInstaller"]}, "objects": []})");
  content.Write("levels/pack1/level_0.json", R"({"name": "level_0", "context": {"installers":
      ["DeadlockManagerInstaller"]}, "objects": []})");
  // The settings file lies beside the level but has no installers, so the pass below also shows
  // that it is not held to the rule.
  content.Write("levels/pack1/level_0.settings.json", R"({"type": "LevelSettings"})");
  {
    ContentBuilder::ExpandedContent expanded(content.Path);
    EXPECT_NO_THROW(ContentBuilder::CheckLevelCompositionIn(expanded));
  }
  // A second pack folder shows that the check reaches beyond pack1. The content is expanded anew
  // below, after this file is written.
  content.Write("levels/pack3/level_60.json", R"({"name": "level_60", "context": {"installers": ["SignalBusInstaller"]}, "objects": []})");
  try {
    ContentBuilder::ExpandedContent expanded(content.Path);
    ContentBuilder::CheckLevelCompositionIn(expanded);
    // ADD_FAILURE records the failure without throwing, so the catch does not see it; without this
    // line a missing refusal would pass unnoticed.
    ADD_FAILURE() << "level 60 was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "level_60.json: level 60 does not list the \"DeadlockManagerInstaller\" among its installers");
  }
}

}  // namespace
