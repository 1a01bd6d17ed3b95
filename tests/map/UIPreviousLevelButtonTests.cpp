// The map's previous-level button on the packaged game: when it shows, what a press refuses, and the
// replay itself, played, won and recorded as the level it is.
#include <gtest/gtest.h>

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "map/Buttons/UIPreviousLevelButton.h"
#include "platform/ui/Text.h"
#include "rules/GoalManager/Signals/AllGoalsCompletedSignal.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "services/SaveManager/SaveStorageReference.h"
#include "tests/map/LaunchButtonsKit.h"
#include "windows/WinWindow/WinWindow.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::LevelSettingsManager::ELevelType;
using Game::UI::Buttons::UIPreviousLevelButton;
using Game::UI::Windows::Signals::EnablePlayButtonSignal;
using MapTest::LaunchButtonsKit;

struct PreviousKit : LaunchButtonsKit {
  UIPreviousLevelButton* Button = nullptr;
  // The buttons placed for a profile whose stored current level is `current`.
  bool PlaceFor(int current) {
    // The test past the last level calls Ready itself, since MaxLevel needs the world, and then
    // comes here. Ready therefore has to bear a second call on the same kit.
    if (!Ready()) return false;
    // Stored before the buttons are placed, so that the button already finds this level when it
    // decides whether to show.
    Profile().SetCurrentLevel(current);
    Button = &Part<UIPreviousLevelButton>(Place("MapLaunchButtons"), "PreviousLevelButton");
    return true;
  }
  bool Shown() const { return Button->GetGameObject().ActiveSelf(); }
  int MaxLevel() {
    return World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>().GetGameSettings().MaxLevel;
  }
};

TEST(UIPreviousLevelButton, ShowsWhileALevelComesBeforeTheCurrentOneWithItsCaptionOnTwoLinesAndNoStar) {
  // Level 0 has nothing before it and hides the button; 1 is the smallest level that shows it, and
  // 7 stands for the ones further on.
  for (int current : {0, 1, 7}) {
    SCOPED_TRACE(current);
    PreviousKit kit;
    ASSERT_TRUE(kit.PlaceFor(current));
    EXPECT_EQ(kit.Shown(), current > 0);
    if (current == 0) continue;
    auto& texts = kit.World->Resolve<Game::Localization::LocalizationSystem>();
    std::string caption = texts._("ui.mainmenu.previousbutton");
    // The authored text marks its line break with the two characters "%n", and the button is
    // expected to show a real newline there: "A%nB" becomes "A", a break, "B". Only the first mark
    // is replaced, so the caption is taken to hold just one.
    ASSERT_NE(caption.find("%n"), std::string::npos) << "the authored caption breaks its line";
    caption.replace(caption.find("%n"), 2, "\n");
    EXPECT_EQ(kit.Button->LevelNumber()->GetText(), caption);
    EXPECT_EQ(kit.Button->LevelNumber()->Alignment(), UI::TextAlignment::MiddleCenter);
    ASSERT_NE(kit.Button->Star(), nullptr);
    ASSERT_NE(kit.Button->StarBack(), nullptr);
    EXPECT_FALSE(kit.Button->Star()->ActiveSelf());
    EXPECT_FALSE(kit.Button->StarBack()->ActiveSelf());
  }
}

TEST(UIPreviousLevelButton, HiddenByALaunchItStaysHiddenThroughEveryRefreshUntilTheButtonsShowAgain) {
  PreviousKit kit;
  ASSERT_TRUE(kit.PlaceFor(3));
  auto& bus = kit.World->Bus();
  bus.Fire(EnablePlayButtonSignal{false});
  EXPECT_FALSE(kit.Shown());
  // Three ways to make the button refresh itself. Level 3 alone would let it show, so only the
  // remembered hiding keeps it away until the next signal with true.
  bus.Fire(Game::Localization::Signals::LocalizationChangedSignal{});
  bus.Fire(Game::Helpers::DevModeManager::Signals::DevModeChangedSignal{true});
  kit.Button->Relocalize();
  EXPECT_FALSE(kit.Shown());
  bus.Fire(EnablePlayButtonSignal{true});
  EXPECT_TRUE(kit.Shown());

  // With no level before the current one, showing the buttons again leaves it hidden.
  kit.Profile().SetCurrentLevel(0);
  // The signal allows the button to show but does not force it: the level rule still has to hold,
  // and it fails for level 0.
  bus.Fire(EnablePlayButtonSignal{true});
  EXPECT_FALSE(kit.Shown());
}

TEST(UIPreviousLevelButton, PastTheLastLevelAPressSaysMoreIsComingAndChangesNothing) {
  PreviousKit kit;
  ASSERT_TRUE(kit.Ready());
  // The limit is read from the game settings, so the test keeps its meaning when levels are added.
  // With a MaxLevel of 40 the profile would store 41.
  const int past = kit.MaxLevel() + 1;
  ASSERT_TRUE(kit.PlaceFor(past));
  // A replay would write Previous over this, so finding Current after the press shows that nothing
  // was launched.
  kit.Profile().SetTypeLevel(ELevelType::Current);
  LaunchButtonsKit::Click(*kit.Button);
  EXPECT_TRUE(kit.IsOpen("ComingSoonWindow"));
  EXPECT_EQ(kit.World->Manager().GetCurrentState(), GameState::Menu);
  EXPECT_EQ(kit.Profile().GetTypeLevel(), ELevelType::Current);
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), past);
  EXPECT_TRUE(kit.Shown());
}

TEST(UIPreviousLevelButton, TheReplayedLevelIsLoadedBriefedWonAndRecordedAndTheWinsNextLevelIsTheCurrentOne) {
  PreviousKit kit;
  ASSERT_TRUE(kit.PlaceFor(1));
  LaunchButtonsKit::Click(*kit.Button);
  // A replay changes the stored type and not the stored level. The level to play is worked out
  // from the two: 1 with Previous gives level 0.
  EXPECT_EQ(kit.Profile().GetTypeLevel(), ELevelType::Previous);
  EXPECT_EQ(kit.World->Manager().GetCurrentState(), GameState::LevelLoading) << "the level comes before its briefing";
  EXPECT_FALSE(kit.IsOpen("BriefingWindow"));
  EXPECT_TRUE(kit.Profile().GetFirstEvent()) << "the player's first interaction";

  auto& world = *kit.World;
  // Both conditions are needed: the state has moved on to the briefing stage, and the scene
  // manager has finished its loading. Only then can the scene, the windows and the level settings
  // be read.
  ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::PreGameplay && world.Scenes().IsReady(); }, 900));
  EXPECT_TRUE(world.engine->Scenes().IsLoaded("level_0"));
  EXPECT_FALSE(world.engine->Scenes().IsLoaded("level_1"));
  EXPECT_TRUE(kit.IsOpen("BriefingWindow")) << "the briefing comes with the level";
  auto& settings = world.Resolve<Game::Managers::LevelSettingsManager::LevelSettingsManager>();
  ASSERT_TRUE(settings.IsInitialized());
  // From here two numbers differ on purpose. The settings manager holds the level being played, 0,
  // while the profile keeps the player's progress, 1. Code that wants the running level has to ask
  // the former.
  EXPECT_EQ(settings.GetCurrentLevel(), 0);
  EXPECT_EQ(settings.GetLevelSettings().Level, 0);
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), 1) << "the stored level stays";

  // Played and won at once.
  kit.HideAllWindows();
  world.Manager().ChangeState(GameState::Gameplay);
  world.Step(2);
  // This signal stands in for actually reaching the goals; the victory, the record and the win
  // window have to follow from it by themselves.
  world.Bus().Fire(Game::Managers::GoalManager::Signals::AllGoalsCompletedSignal{});
  ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::Victory; }, 300));
  // The record and the progression come before the win window.
  ASSERT_TRUE(world.RunUntil([&] { return kit.IsOpen("WinWindow"); }, 300));
  auto& records = world.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  // Records are looked up by the profile's display name together with the level number, so the
  // name of the active profile is fetched first.
  const std::string profile = world.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  // The record has to follow the level played. If it went by the stored level, 1 would be marked
  // and 0 would not, and both of these checks would fail.
  EXPECT_TRUE(records.CheckCompliteLevel(profile, 0)) << "the level played is recorded";
  EXPECT_FALSE(records.CheckCompliteLevel(profile, 1)) << "not the current one";
  // The progression counts from the level played: 0 leads to 1, which is what was already stored.
  // Counting from the stored level would have moved the player past a level never won.
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), 1) << "the progression from level 0 leads to level 1 again";
  EXPECT_EQ(kit.Profile().GetCurrentChapter(), 0);

  // The win's next level is the current one, played as such.
  world.Windows().GetWindow<Game::UI::Windows::WinWindow::WinWindow>().OnPlayClick();
  // The type goes back from Previous to Current, so the same stored 1 now means level 1 itself and
  // no longer the one before it.
  EXPECT_EQ(kit.Profile().GetTypeLevel(), ELevelType::Current);
  ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::PreGameplay && world.Scenes().IsReady(); }, 900));
  EXPECT_TRUE(world.engine->Scenes().IsLoaded("level_1"));
  // The level being played and the stored level agree again, both 1.
  EXPECT_EQ(world.Resolve<Game::Managers::LevelSettingsManager::LevelSettingsManager>().GetCurrentLevel(), 1);
}

}  // namespace
