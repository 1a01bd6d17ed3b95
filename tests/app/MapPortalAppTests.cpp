// The first chapter's portal in the packaged game on a fresh profile: closed until its level is won,
// opening on the next visit of the map only, open on every later one; another profile sees its own.
#include <gtest/gtest.h>

#include <string>

#include "kernel/GameManager/IGameManager.h"
#include "map/MapPortal/MapPortal.h"
#include "map/MapPortal/UIHolePortal.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::UI::MapPortal::MapPortal;

constexpr int PortalLevel = 2;

// Wraps a running game, held by reference, so the game must outlive it. Profile and Records look
// the services up on each call, so they follow a change of the active profile.
struct MapPortalVisits {
  LevelPlay::PackagedGame& Game;

  FrameTest::FrameTestWorld& World() { return Game.World(); }
  Engine::World& Objects() { return World().engine->GetWorld(); }
  std::string Profile() {
    return World().Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  }
  Game::Managers::LevelCompletedManager::LevelCompletedManager& Records() {
    return World().Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  }
  // From wherever the game is to the first chapter's map, through the menu; the portal found there.
  MapPortal* VisitMap() {
    // Set before the state changes, because the second wait below is for "map_0" and no other
    // chapter's map.
    World().Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage()->SetCurrentChapter(0);
    World().Manager().ChangeState(GameState::Menu);
    // Both conditions are needed: the scene is loaded and the scene service has finished its work.
    // A wait that runs out gives null, which the tests assert on.
    if (!World().RunUntil([&] { return World().engine->Scenes().IsLoaded("menu") && World().Scenes().IsReady(); }))
      return nullptr;
    World().Manager().ChangeState(GameState::Map);
    if (!World().RunUntil([&] { return World().engine->Scenes().IsLoaded("map_0") && World().Scenes().IsReady(); }))
      return nullptr;
    World().Step();
    auto* portal = Objects().FindByName("Portal");
    return portal ? portal->Get<MapPortal>() : nullptr;
  }
  // The state of the portal that shows: "Closed", "Opening", "Opened", or "" for none (more than one: all).
  static std::string Showing(MapPortal& portal) {
    // Names are joined with "+", as in "Closed+Opening", so a comparison with one name also proves
    // that the other states are hidden. Empty entries of the list are skipped.
    std::string shown;
    for (auto& state : portal.StateList)
      if (state && state->ActiveSelf()) shown += (shown.empty() ? "" : "+") + state->Name();
    return shown;
  }
};

}  // namespace

TEST(MapPortalApp, ThePortalOfLevelTwoOpensOnTheNextMapVisitOnlyAndForEachProfile) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefsFolder;
  LevelPlay::PackagedGame game(built.Data(), prefsFolder.Path());
  ASSERT_TRUE(game.BootToMenu());
  MapPortalVisits visits{game};
  // Kept now because the records are asked by profile name, and the active profile changes later
  // in the test.
  const std::string first = visits.Profile();

  MapPortal* portal = visits.VisitMap();
  ASSERT_NE(portal, nullptr) << "the first chapter's map holds its portal";
  EXPECT_EQ(portal->ActivePortalLevel, PortalLevel);
  EXPECT_EQ(MapPortalVisits::Showing(*portal), "Closed");
  EXPECT_TRUE(portal->FirstPortal->GetGameObject().ActiveSelf());
  EXPECT_FALSE(portal->SecondPortal->GetGameObject().ActiveSelf());

  // The portal's level, won by play.
  ASSERT_TRUE(game.StartLevel(PortalLevel));
  LevelPlay::LevelTapper tapper(visits.World(), LevelPlay::Level2Script());
  ASSERT_TRUE(tapper.StartPlay());
  ASSERT_TRUE(tapper.PlayUntil([&] { return visits.World().Manager().GetCurrentState() == GameState::Victory; },
                               240 * 30))
      << "after " << tapper.TapsMade() << " taps";
  visits.World().Step(60);
  ASSERT_TRUE(visits.Records().CheckCompliteLevel(first, PortalLevel));
  // A won level and an opening already shown are separate records: the win sets the first, and the
  // next visit to the map sets the second.
  EXPECT_FALSE(visits.Records().GetLevelInfoFXMapActivity(first, PortalLevel)) << "not before the map shows it";

  // The portal is looked up again on every visit, since the way through the menu brings the map up
  // anew and the earlier pointer belongs to the earlier visit.
  portal = visits.VisitMap();
  ASSERT_NE(portal, nullptr);
  EXPECT_TRUE(visits.Records().GetLevelInfoFXMapActivity(first, PortalLevel)) << "marked as the opening starts";
  EXPECT_EQ(MapPortalVisits::Showing(*portal), "Closed");
  EXPECT_FALSE(portal->Glow) << "the closed portal's glow goes";
  // The opening is sampled twice: after 20 steps it is under way, and after 40 more, 60 in all, it
  // has ended.
  visits.World().Step(20);
  EXPECT_EQ(MapPortalVisits::Showing(*portal), "Opening");
  ASSERT_TRUE(portal->HolePortal);
  EXPECT_TRUE(portal->HolePortal->IsStarted()) << "the hole grows over the map";
  visits.World().Step(40);
  EXPECT_EQ(MapPortalVisits::Showing(*portal), "Opened");
  EXPECT_FALSE(portal->HolePortal) << "the hole is gone once grown";
  EXPECT_FLOAT_EQ(portal->SecondPortal->GetColor().a, 1);

  // Every later visit shows it open at once.
  portal = visits.VisitMap();
  ASSERT_NE(portal, nullptr);
  // No extra steps are run before this check, so the open state must be there on arrival, without
  // the opening being played again.
  EXPECT_EQ(MapPortalVisits::Showing(*portal), "Opened");
  EXPECT_FALSE(portal->FirstPortal->GetGameObject().ActiveSelf());
  EXPECT_TRUE(portal->SecondPortal->GetGameObject().ActiveSelf());
  // On this visit the hole is present but never started, unlike the visit of the opening, where it
  // ran and was then gone.
  ASSERT_TRUE(portal->HolePortal);
  EXPECT_FALSE(portal->HolePortal->IsStarted());

  // Another profile: closed until its own record of the level, then its own opening.
  auto& saves = visits.World().Resolve<Game::Managers::SaveManager::ISaveManager>();
  // The profile is created first and then made active by its name. The check of Profile() makes
  // sure that what follows is not read from the first profile.
  saves.CreateStorage("Second");
  saves.SetActiveStorageToName("Second");
  ASSERT_EQ(visits.Profile(), "Second");
  portal = visits.VisitMap();
  ASSERT_NE(portal, nullptr);
  // The first profile's win and opening are still on record here, so "Closed" shows that the
  // portal goes by the active profile's own entries.
  EXPECT_EQ(MapPortalVisits::Showing(*portal), "Closed");
  // Writes levels 0, 1 and 2 straight into the records instead of playing them. The portal must
  // open from the record alone.
  for (int level = 0; level <= PortalLevel; ++level) visits.Records().LevelCompleted(level, 3, 100, "Second", 40);
  portal = visits.VisitMap();
  ASSERT_NE(portal, nullptr);
  EXPECT_TRUE(visits.Records().GetLevelInfoFXMapActivity("Second", PortalLevel));
  // The same 60 steps as the 20 and 40 above, taken at once, as only the end state matters here.
  visits.World().Step(60);
  EXPECT_EQ(MapPortalVisits::Showing(*portal), "Opened");
}
