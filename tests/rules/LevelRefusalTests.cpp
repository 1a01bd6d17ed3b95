// A level that cannot be played is not entered: pack 1 of the built data with level 0 broken, as a
// level pack from the server can be (the content builder refuses the same level data).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/PackManager/LevelPackNames.h"
#include "tests/rules/LevelWorld.h"
#include "tests/services/PackOneWith.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

namespace {

using Game::Managers::GameManager::GameState;
using RulesTest::LevelWorld;

using FrameTest::Change;
using FrameTest::PackOneWith;

// Returns a reference into the given array, so that what the caller assigns changes the scene
// itself. A missing name throws, because a break that finds no target would leave the level whole
// and the case would test nothing.
nlohmann::json& Named(nlohmann::json& objects, const std::string& name) {
  for (auto& object : objects)
    if (object.value("name", "") == name) return object;
  throw std::logic_error("no object " + name);
}
nlohmann::json& WayPoints(nlohmann::json& scene) { return Named(scene["objects"], "WayPoints")["children"]; }
// Walks from the root object Level to its child House and picks the component by its type, so the
// position of the component in the list does not matter. Like Named, it gives a reference to edit
// and throws when nothing fits.
nlohmann::json& HouseFields(nlohmann::json& scene) {
  for (auto& component : Named(Named(scene["objects"], "Level")["children"], "House")["components"])
    if (component["type"] == "WorkerBuilding") return component["fields"];
  throw std::logic_error("the house has no WorkerBuilding");
}

// Each case boots a world of its own with one thing broken and starts level 0 the usual way. A
// refusal has to lead back to the menu, name its reason and leave the profile's fails, lives and
// records untouched.
TEST(LevelRefusal, ALevelThatCannotBePlayedIsNotEnteredAndCostsNothing) {
  struct Case {
    const char* Label;
    // Gets the level's scene first and its settings record second, and changes them in place
    // before the pack is built.
    Change Break;
    std::string Refused;  // what the error names after "Level 0 cannot be played: "; empty: the level plays
    std::string Logged = "";  // the error of the part that refused it, when another line says why
  };
  // The first row breaks nothing and shows that this route does reach the level. Broken records
  // share one refusal text, so those rows use Logged for the detail, while broken scenes name the
  // installer and the object directly in the refusal.
  const std::vector<Case> cases = {
      {"the level as it ships", [](nlohmann::json&, nlohmann::json&) {}, ""},
      {"a record that is not an object", [](nlohmann::json&, nlohmann::json& r) { r = nlohmann::json::array(); },
       "its LevelSettings record was refused", "LevelSettings of level 0: not a LevelSettings record"},
      {"a record with an unknown resource", [](nlohmann::json&, nlohmann::json& r) { r["VisibleResourceTypes"] = {"Gems"}; },
       "its LevelSettings record was refused", "field \"VisibleResourceTypes[0]\": unknown value \"Gems\""},
      {"a record with a negative count",
       [](nlohmann::json&, nlohmann::json& r) { r["ResourcesOnStart"] = {{{"ResourceType", "Food"}, {"ResourceCount", -4}}}; },
       "its LevelSettings record was refused", "is a negative count"},
      {"a record with a time of the wrong type", [](nlohmann::json&, nlohmann::json& r) { r["FullTime"] = "long"; },
       "its LevelSettings record was refused", "field \"FullTime\""},
      {"a house that cannot be built", [](nlohmann::json& s, nlohmann::json&) { HouseFields(s)["StartState"] = 9; },
       "WorkerBuildingInstaller: the object Level/House field \"StartState\": 9 is not one of its 4 states; it is not built"},
      {"no \"WayPoints\" root", [](nlohmann::json& s, nlohmann::json&) { Named(s["objects"], "WayPoints")["name"] = "Roads"; },
       "PathServiceInstaller: the scene has no root object \"WayPoints\""},
      {"a link authored on one end only",
       [](nlohmann::json& s, nlohmann::json&) { WayPoints(s)[0]["components"][0]["fields"]["ConnectedWayPoints"] = nlohmann::json::array(); },
       "PathServiceInstaller: WayPoints/WayPoint_Yard field \"ConnectedWayPoints\"[0]: the link is not authored on both "
       "ends (WayPoints/WayPoint_House does not link back)"},
      {"waypoints 1e9 apart", [](nlohmann::json& s, nlohmann::json&) { WayPoints(s)[1]["position"] = {1e9, 0, 0}; },
       "PathServiceInstaller: WayPoints/WayPoint_Yard field \"position\": the waypoint stands at (1000000000, 0, 0), farther "
       "than 100000 from the level's origin; the costs of its links cannot be held"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    RulesTest::LevelWorldOptions options;
    options.Files = PackOneWith(c.Break);
    LevelWorld w(options);
    if (HasFatalFailure()) return;
    auto& profile = w.Profile();
    const int failsBefore = profile.GetFailLevelCount(0);
    // The state changes of the boot are already in this list. Remembering its length lets the loop
    // below look only at what the launch caused.
    const size_t changesBefore = w.Game->StateChanges.size();

    // The profile's level is set and the update announced before the state changes, so the
    // settings of level 0 are requested ahead of the loading that needs them.
    profile.SetCurrentLevel(0);
    w.Bus().Fire(Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{0});
    w.Game->Manager().ChangeState(GameState::LevelLoading);
    // Leaving LevelLoading is not enough: a scene may still be on its way after the state has
    // changed. Waiting for both makes the checks below see the final state, and the limit turns a
    // launch that hangs into a failure.
    ASSERT_TRUE(w.Game->RunUntil([&] { return w.State() != GameState::LevelLoading && w.Game->Scenes().IsReady(); }, 1200));
    if (c.Refused.empty()) {
      EXPECT_EQ(w.State(), GameState::PreGameplay);
      EXPECT_FALSE(w.Game->Log->Contains(Engine::LogLevel::Error, "cannot be played"));
      continue;
    }
    // The collected errors serve twice: they are searched for the detailed reason and printed with
    // a failure, which would otherwise show only the wrong state.
    std::string errors;
    for (const auto& entry : w.Game->Log->Entries())
      if (entry.Level == Engine::LogLevel::Error) errors += entry.Text + "\n";
    EXPECT_EQ(w.State(), GameState::Menu) << "back where the player came from; the errors:\n" << errors;
    EXPECT_TRUE(w.Game->Log->Contains(Engine::LogLevel::Error, "Level 0 cannot be played: " + c.Refused + "; back to Menu"));
    if (!c.Logged.empty()) {
      EXPECT_NE(errors.find(c.Logged), std::string::npos) << errors;
    }
    // Looking at the final state alone would miss a level that was entered for a moment and then
    // left. No change since the launch may have led to PreGameplay or Gameplay.
    for (size_t i = changesBefore; i < w.Game->StateChanges.size(); ++i) {
      EXPECT_NE(w.Game->StateChanges[i].NewGameState, GameState::PreGameplay);
      EXPECT_NE(w.Game->StateChanges[i].NewGameState, GameState::Gameplay);
    }
    EXPECT_FALSE(w.Game->Windows().GetWindow<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>().IsShowing());
    EXPECT_FALSE(w.Game->Windows().GetWindow<Game::UI::Windows::BriefingWindow::BriefingWindow>().IsShowing());
    // Nothing recorded, no life spent.
    w.Step(30);
    EXPECT_EQ(w.App<Game::Managers::LevelCompletedManager::LevelCompletedManager>().GetLevelCompletedCount(
                  w.Saves().GetActiveStorageReference()->DisplayName),
              0);
    // Compared with the count taken before the launch, so the check does not depend on what a new
    // profile starts with.
    EXPECT_EQ(profile.GetFailLevelCount(0), failsBefore);
    EXPECT_EQ(profile.GetLastLifeCount(), 5) << "a new profile's five lives, all of them";
    EXPECT_NE(profile.GetLastGameState(), GameState::Gameplay);
  }
}

}  // namespace
