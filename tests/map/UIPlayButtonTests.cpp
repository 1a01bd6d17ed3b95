// The map's play button on the packaged game: what a press starts, and its silent refusal.
#include <gtest/gtest.h>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "map/Buttons/UIPlayButton.h"
#include "platform/ui/Text.h"
#include "tests/map/LaunchButtonsKit.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::LevelSettingsManager::ELevelType;
using Game::UI::Buttons::UIPlayButton;
using MapTest::LaunchButtonsKit;

// The comics need three things at once: the device has seen its first event, this profile has not,
// and its stored comics are not -1. Rows two to four each break one of these, and the press
// launches the level instead.
TEST(UIPlayButton, AFurtherProfilesFirstPlayShowsItsComicsAndEveryOtherPlayStartsTheCurrentLevel) {
  struct Case {
    const char* Name;
    bool DeviceSawFirstEvent;
    bool ProfileSawFirstEvent;
    int Comics;
    GameState Expected;
  };
  const Case cases[] = {
      {"a further profile", true, false, 0, GameState::Comics},
      {"a further profile whose comics are done", true, false, -1, GameState::LevelLoading},
      {"a profile that played before", true, true, 0, GameState::LevelLoading},
      {"the device's first profile", false, false, 0, GameState::LevelLoading},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LaunchButtonsKit kit;
    ASSERT_TRUE(kit.Ready());
    auto& saves = kit.World->Resolve<Game::Managers::SaveManager::ISaveManager>();
    // The device's mark lies in the common storage and the profile's in its own, so the two can
    // differ. Both are set before the buttons are placed.
    if (c.DeviceSawFirstEvent) saves.GetCommonStorage().SetFirstEvent();
    if (c.ProfileSawFirstEvent) kit.Profile().SetFirstEvent();
    kit.Profile().SetCurrentComics(c.Comics);
    kit.Profile().SetCurrentLevel(1);
    // Previous is stored as a marker. A launch overwrites it with Current, while the comics leave
    // it alone, so the type read at the end tells the two outcomes apart.
    kit.Profile().SetTypeLevel(ELevelType::Previous);
    auto& placed = kit.Place("MapLaunchButtons");
    auto& button = LaunchButtonsKit::Part<UI::Button>(placed, "PlayButton");
    button.Click();
    EXPECT_EQ(kit.World->Manager().GetCurrentState(), c.Expected);
    // The press itself notes the first event only on the way to the comics. The second row, a
    // further profile with its comics done, launches its level and still reads false.
    EXPECT_EQ(kit.Profile().GetFirstEvent(), c.ProfileSawFirstEvent || c.Expected == GameState::Comics)
        << "a further profile's first play is noted";
    if (c.Expected == GameState::LevelLoading) {
      EXPECT_EQ(kit.Profile().GetTypeLevel(), ELevelType::Current);
      EXPECT_FALSE(button.GetGameObject().ActiveSelf()) << "the launch hides the launch buttons";
      EXPECT_EQ(kit.Profile().GetCurrentLevel(), 1);
      // The stored level 1 has to arrive as the scene "level_1", which takes some steps after the
      // state has changed.
      ASSERT_TRUE(kit.World->RunUntil([&] { return kit.World->engine->Scenes().IsLoaded("level_1"); }, 600));
    } else {
      EXPECT_TRUE(button.GetGameObject().ActiveSelf());
      EXPECT_EQ(kit.Profile().GetTypeLevel(), ELevelType::Previous) << "no level was launched";
    }
  }
}

TEST(UIPlayButton, ALevelOfNoPackOnTheDeviceIsRefusedWithoutAWordAndTheButtonStays) {
  LaunchButtonsKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Profile().SetCurrentLevel(kit.FirstLevelOffDevice());
  auto& placed = kit.Place("MapLaunchButtons");
  auto& button = LaunchButtonsKit::Part<UI::Button>(placed, "PlayButton");
  button.Click();
  // A few steps give a window that opens late the time to appear before the list is expected to be
  // empty.
  kit.World->Step(3);
  EXPECT_EQ(kit.World->Manager().GetCurrentState(), GameState::Menu);
  EXPECT_TRUE(kit.OpenWindows().empty());
  EXPECT_TRUE(button.GetGameObject().ActiveSelf());
  EXPECT_EQ(kit.Profile().GetTypeLevel(), ELevelType::Current);
}

TEST(UIPlayButton, ItsCaptionIsThePlayTextAndItFollowsTheLaunchButtonsSignal) {
  LaunchButtonsKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& placed = kit.Place("MapLaunchButtons");
  auto& play = LaunchButtonsKit::Part<UIPlayButton>(placed, "PlayButton");
  ASSERT_NE(play.LevelText(), nullptr);
  // The expected caption is looked up by its key, so the test holds for whatever language is
  // active and survives a rewording.
  EXPECT_EQ(play.LevelText()->GetText(),
            kit.World->Resolve<Game::Localization::LocalizationSystem>()._("ui.mainmenu.map_play_button"));
  auto& bus = kit.World->Bus();
  // One signal drives both ways, false to hide and true to show. The caption's own object is
  // checked beside the button's, as it has to follow too.
  bus.Fire(Game::UI::Windows::Signals::EnablePlayButtonSignal{false});
  EXPECT_FALSE(play.GetGameObject().ActiveSelf());
  EXPECT_FALSE(play.LevelText()->GetGameObject().ActiveSelf());
  bus.Fire(Game::UI::Windows::Signals::EnablePlayButtonSignal{true});
  EXPECT_TRUE(play.GetGameObject().ActiveSelf());
  EXPECT_TRUE(play.LevelText()->GetGameObject().ActiveSelf());
}

}  // namespace
