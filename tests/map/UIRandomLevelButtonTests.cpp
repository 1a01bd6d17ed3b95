// Developer mode's random level on the packaged game.
#include <gtest/gtest.h>

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "map/Buttons/UIRandomLevelButton.h"
#include "platform/ui/Text.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/PackManager/PackManager.h"
#include "tests/map/LaunchButtonsKit.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::LevelSettingsManager::ELevelType;
using Game::UI::Buttons::UIRandomLevelButton;
using MapTest::LaunchButtonsKit;
using DevModeChangedSignal = Game::Helpers::DevModeManager::Signals::DevModeChangedSignal;

int MaxLevel(LaunchButtonsKit& kit) {
  return kit.World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>().GetGameSettings().MaxLevel;
}

TEST(UIRandomLevelButton, ShowsOnlyInDeveloperModeOnceThePlayerIsPastTheLastLevel) {
  LaunchButtonsKit kit;
  ASSERT_TRUE(kit.Ready());
  // The boundary for the rows below: with developer mode on, M - 1 keeps the button hidden, and M
  // already shows it.
  const int M = MaxLevel(kit);
  auto& random = LaunchButtonsKit::Part<UIRandomLevelButton>(kit.Place("MapLaunchButtons"), "RandomLevelButton");
  EXPECT_EQ(random.Text()->GetText(), kit.World->Resolve<Game::Localization::LocalizationSystem>()._("ui.mainmenu.randomlevel"));
  struct Case {
    bool Dev;
    int Current;
    bool Shown;
  };
  // The rows run in order on one kit, so each starts from what the row before left behind. The
  // last one matters for that reason: the button is showing at M + 1, and switching the mode off
  // has to take it away again.
  const Case cases[] = {{false, 0, false}, {false, M, false}, {true, M - 1, false}, {true, M, true}, {true, M + 1, true},
                        {false, M + 1, false}};
  auto& bus = kit.World->Bus();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dev " << c.Dev << ", level " << c.Current);
    kit.Profile().SetCurrentLevel(c.Current);
    // Each change of the selected level or of the mode looks again.
    bus.Fire(Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{c.Current});
    // The level's signal is heard while the mode of the previous row still holds, so the button is
    // judged only after this second signal, when both values belong to the row.
    bus.Fire(DevModeChangedSignal{c.Dev});
    EXPECT_EQ(random.GetGameObject().ActiveSelf(), c.Shown);
  }
}

TEST(UIRandomLevelButton, APressPlaysADrawnLevelOfThePacksOnTheDeviceAndADrawOutsideThemDoesNothing) {
  LaunchButtonsKit kit;
  ASSERT_TRUE(kit.Ready());
  const int M = MaxLevel(kit);
  // Level M together with the developer mode signal is what makes the button show, so both are set
  // up before the first press.
  kit.Profile().SetCurrentLevel(M);
  auto& random = LaunchButtonsKit::Part<UIRandomLevelButton>(kit.Place("MapLaunchButtons"), "RandomLevelButton");
  kit.World->Bus().Fire(DevModeChangedSignal{true});
  ASSERT_TRUE(random.GetGameObject().ActiveSelf());
  auto& packs = kit.World->Resolve<Game::Managers::PackManager::PackManager>();
  // The draw is random, and one that falls outside the packs on the device leaves the game in the
  // menu. The press is therefore repeated, up to 300 times, until a draw launches.
  for (int press = 0; press < 300 && kit.World->Manager().GetCurrentState() == GameState::Menu; ++press) {
    LaunchButtonsKit::Click(random);
    // The checks below hold only for a press that did nothing, so the launching press leaves the
    // loop before them.
    if (kit.World->Manager().GetCurrentState() != GameState::Menu) break;
    EXPECT_TRUE(kit.OpenWindows().empty());
    EXPECT_EQ(kit.Profile().GetTypeLevel(), ELevelType::Current);
  }
  // If all the presses drew levels outside the packs, the loop ends in the menu and the test stops
  // here, before it reads a drawn level that was never launched.
  ASSERT_EQ(kit.World->Manager().GetCurrentState(), GameState::LevelLoading);
  // The drawn level is stored in a place of its own, and the type Random points to it. That is how
  // the current level can stay at M while another one is played.
  const int drawn = kit.Profile().GetRandomLevel();
  EXPECT_EQ(kit.Profile().GetTypeLevel(), ELevelType::Random);
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, M);
  // Packs are asked by scene name, which is built from the number: a draw of 12 looks for
  // "level_12".
  EXPECT_TRUE(packs.ContainsScene("level_" + std::to_string(drawn)));
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), M) << "the player's progress stays";
  auto& world = *kit.World;
  ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::PreGameplay && world.Scenes().IsReady(); }, 900));
  EXPECT_TRUE(world.engine->Scenes().IsLoaded("level_" + std::to_string(drawn)));
  // The settings manager has to report the drawn level, not the M stored in the profile.
  EXPECT_EQ(world.Resolve<Game::Managers::LevelSettingsManager::LevelSettingsManager>().GetCurrentLevel(), drawn);
  EXPECT_TRUE(kit.IsOpen("BriefingWindow"));
}

}  // namespace
