// The packaged game on a fresh profile, played by touches through the headless back end: level 0 won
// and its victory screen with the leaderboard over it, lost twice on time and its fail screen, and the
// level's own offer of extra time.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/SaveStorageReference.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/FailPromoWindow/FailPromoWindow.h"
#include "windows/FailWindow/FailWindow.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/WinWindow/ResultTexts.h"
#include "windows/WinWindow/WinWindow.h"

using Game::Managers::GameManager::GameState;
using Game::UI::Windows::FailWindow::FailWindow;
using Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindow;
using Game::UI::Windows::RestartWindow::RestartWindow;
using Game::UI::Windows::WinWindow::WinWindow;

namespace {

struct ResultRun {
  TempFolder Prefs;
  LevelPlay::PackagedGame Game{FrameTest::BuiltContent::Get().Data(), Prefs.Path()};
  // The content check comes first and short-circuits: if the built content is not Ok, the game is
  // never booted and the test reports the build's Output() instead.
  bool Boot() { return FrameTest::BuiltContent::Get().Ok() && Game.BootToMenu(); }
  FrameTest::FrameTestWorld& World() { return Game.World(); }
  GameState State() { return World().Manager().GetCurrentState(); }
  // Puts one phase of finger 0 into the back end's next input and steps the world once. The
  // beginning and the end of a tap therefore fall in separate steps, which the interface needs in
  // order to see a press and then a release.
  void Touch(Engine::TouchPhase phase, Engine::Vec2 at) {
    World().Backend->Next().Touches.push_back({0, phase, at, {}});
    World().Step();
  }
  // A finger on the middle of an interface object.
  void Tap(Engine::GameObject& object) {
    // The middle is taken from the world rectangle: one at x 100 with a width of 40 is touched at
    // x 120.
    const Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
    const Engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    Touch(Engine::TouchPhase::Began, at);
    Touch(Engine::TouchPhase::Ended, at);
  }
  // The path is relative to the window's own object. A failed ASSERT leaves only this helper, so
  // after a wrong path the test goes on without the touch and its later checks fail as well.
  void Tap(Engine::Component& window, const char* path) {
    Engine::GameObject* object = window.GetGameObject().Find(path);
    ASSERT_NE(object, nullptr) << path;
    Tap(*object);
  }
  // Expected texts go through the game's own localization with the same key and argument, so the
  // checks hold whatever language the fresh profile starts in.
  std::string Text(const char* key, const std::string& argument) {
    return World().Resolve<Game::Localization::LocalizationSystem>()._(key, {argument});
  }
  std::string ProfileName() {
    return World().Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  }
  // The tapper gets an empty script because it is used for StartPlay alone. The level is then in
  // play with nobody finding anything, which is what a loss on time needs.
  bool LevelInPlay(int level) {
    if (!Game.StartLevel(level)) return false;
    LevelPlay::LevelTapper finger{World(), {}};
    return finger.StartPlay();
  }
};

}  // namespace

TEST(WinWindowLevel0App, TheWonLevelsStarsAndTimeShowItsLeaderboardPageListsTheProfileAndPlayLoadsLevel1) {
  ResultRun run;
  ASSERT_TRUE(run.Boot()) << FrameTest::BuiltContent::Get().Output();
  ASSERT_TRUE(run.Game.StartLevel(0));
  LevelPlay::LevelTapper finger{run.World(), LevelPlay::Level0Script()};
  ASSERT_TRUE(finger.StartPlay());
  // The timer lives in the level's container, so it is reached through Level() and not through
  // World(). Its stars and time are copied into locals below, before the Play button replaces the
  // level.
  auto& timer = run.Game.Level().Resolve<Game::Managers::TimeManager::TimeManager>();
  // The limit is counted in steps of 1/30 s: 180 * 30 = 5400 steps, or three minutes of play.
  ASSERT_TRUE(finger.PlayUntil([&] { return run.State() == GameState::Victory; }, 180 * 30));
  const int stars = timer.GetStars();
  const std::string clock = Game::UI::Windows::WinWindow::FormatTime(timer.GetFullTime() - timer.GetPlayTime());

  auto& win = run.World().Windows().GetWindow<WinWindow>();
  ASSERT_TRUE(run.World().RunUntil([&] { return win.IsShowing(); }, 10 * 30)) << "the victory screen opens";
  // The stars are counted after another 90 steps, not at the moment the window first reports that
  // it is showing.
  run.World().Step(3 * 30);
  // Counts the stars whose own active flag is set, so two lit stars give 1 + 1 + 0 = 2, to be
  // compared with the timer's number.
  int lit = 0;
  for (int i = 0; i < 3; ++i) lit += win.Star(i).ActiveSelf() ? 1 : 0;
  EXPECT_EQ(lit, stars);
  EXPECT_EQ(win.CurrentTimeText().GetText(), run.Text("ui.window.final.current_time", clock));
  Engine::GameObject* pieces = win.GetGameObject().Find("Panel/Puzzle/PiecesCount");
  ASSERT_NE(pieces, nullptr);
  EXPECT_TRUE(pieces->ActiveInHierarchy()) << "level 0 is no bonus level: its puzzle section shows";
  // The leading space belongs to the argument; without it the expected text would differ from the
  // shown one.
  EXPECT_EQ(pieces->Get<UI::Text>()->GetText(), run.Text("ui.window.win.bonus", " 0/15"))
      << "a fresh profile has found none of the first chapter's pieces";

  run.Tap(win, "Panel/LeaderBoardButton");
  auto& leaders = run.World().Windows().GetWindow<LeaderBoardWindow>();
  ASSERT_TRUE(leaders.IsShowing());
  // Levels are numbered from 0 but pages from 1, so level 0 is found on page 1.
  EXPECT_EQ(leaders.PageCounter(), 1) << "level 1's page";
  // The window already shows at this point, but its first row gets up to 30 steps to carry the
  // profile's name. The score is read only after that.
  ASSERT_TRUE(run.World().RunUntil([&] { return leaders.ProfileCell(0).GetText() == run.ProfileName(); }, 30))
      << "the profile's row, first on the level's page";
  EXPECT_EQ(leaders.ScoreCell(0).GetText(), "120");
  run.World().Step(15);
  run.Tap(leaders, "Panel/CancelButton");
  EXPECT_FALSE(leaders.IsShowing());
  // Half a second passes between closing the leaderboard and touching the victory screen beneath
  // it.
  run.World().Step(15);

  run.Tap(win, "Panel/PlayButton");
  // The state must have changed by the end of the tap itself. Only the loading that follows gets
  // time, at most 600 steps.
  EXPECT_EQ(run.State(), GameState::LevelLoading);
  ASSERT_TRUE(run.World().RunUntil([&] { return run.State() == GameState::PreGameplay; }, 20 * 30));
  EXPECT_TRUE(run.World().engine->Scenes().IsLoaded("level_1"));
  EXPECT_FALSE(win.IsShowing());
}

TEST(FailWindowLevel0App, TheClockRunsOutReplayReloadsTheLevelAndAfterASecondLossMapLandsOnTheMenu) {
  ResultRun run;
  ASSERT_TRUE(run.Boot()) << FrameTest::BuiltContent::Get().Output();
  ASSERT_TRUE(run.LevelInPlay(0));
  // This reference is used again for the second loss, after level 0 has been reloaded. The fail
  // window therefore has to outlive the level in which it was first fetched.
  auto& fail = run.World().Windows().GetWindow<FailWindow>();
  // No finger touches the level from here on. The 12000 steps, 400 s of game time, are only a
  // ceiling for the wait.
  ASSERT_TRUE(run.World().RunUntil([&] { return fail.IsShowing(); }, 400 * 30)) << "the clock ran out";
  EXPECT_EQ(run.State(), GameState::GameOver);
  EXPECT_EQ(fail.TimeLeftText().GetText(), "0");
  run.World().Step(10);
  // Replay on the fail screen does not reload yet: it opens the restart window, whose own button
  // at the same path starts the loading.
  run.Tap(fail, "Panel/ReplayButton");
  auto& restart = run.World().Windows().GetWindow<RestartWindow>();
  ASSERT_TRUE(restart.IsShowing());
  run.World().Step(10);
  run.Tap(restart, "Panel/ReplayButton");
  EXPECT_EQ(run.State(), GameState::LevelLoading);
  ASSERT_TRUE(run.World().RunUntil([&] { return run.State() == GameState::PreGameplay; }, 20 * 30));
  // The state alone would not tell which level came up, so the scene is checked by name.
  EXPECT_TRUE(run.World().engine->Scenes().IsLoaded("level_0")) << "the same level again";
  EXPECT_FALSE(fail.IsShowing());
  auto& briefing = run.World().Windows().GetWindow<Game::UI::Windows::BriefingWindow::BriefingWindow>();
  ASSERT_TRUE(run.World().RunUntil([&] { return briefing.IsShowing(); }, 10 * 30));
  // One goal, not two: the goals of the first load must not pile up in the window when the level
  // is loaded again.
  EXPECT_EQ(briefing.Goals().size(), 1u) << "the reloaded level's own goal";

  // LevelInPlay would start the level a second time. Here the restart button has already loaded
  // it, so a new finger only has to begin play.
  LevelPlay::LevelTapper finger{run.World(), {}};
  ASSERT_TRUE(finger.StartPlay());
  ASSERT_TRUE(run.World().RunUntil([&] { return fail.IsShowing(); }, 400 * 30))
      << "lost again; state " << static_cast<int>(run.State()) << " paused " << run.World().Pause().IsPaused()
      << " rest " << run.Game.Level().Resolve<Game::Managers::TimeManager::TimeManager>().GetRestTime()
      << " open " << run.World().Windows().OpenedWindows.size() << " fail shows " << fail.ShowCount();
  run.World().Step(10);
  run.Tap(fail, "Panel/MapButton");
  // The windows must be closed as soon as the tap is over, before the map's scene has finished
  // loading.
  EXPECT_TRUE(run.World().Windows().OpenedWindows.empty());
  ASSERT_TRUE(run.World().RunUntil([&] { return run.World().engine->Scenes().IsLoaded("map_0"); }, 20 * 30))
      << "the map button shows the chapter's map";
}

TEST(FailPromoWindowLevel0App, TheLevelsOfferSellsTimeFromItsOwnMarketAndGoesWithTheLevel) {
  ResultRun run;
  ASSERT_TRUE(run.Boot()) << FrameTest::BuiltContent::Get().Output();
  ASSERT_TRUE(run.LevelInPlay(0));
  auto& windows = run.World().Windows();
  auto& offer = windows.GetWindow<Game::UI::Windows::FailPromoWindow::FailPromoWindow>();
  // The window system and the level's container must hand out the same object, not two copies of
  // the offer.
  EXPECT_EQ(&offer, &run.Game.Level().Resolve<Game::UI::Windows::FailPromoWindow::FailPromoWindow>());
  auto& coins = run.Game.Level().Resolve<Game::Managers::CoinManager::CoinManager>();
  auto& timer = run.Game.Level().Resolve<Game::Managers::TimeManager::TimeManager>();
  // The price is checked against the starting amount, so the test does not depend on how many
  // coins a fresh profile owns: 500 would have to become 400.
  const int before = coins.GetCount();
  windows.Show<Game::UI::Windows::FailPromoWindow::FailPromoWindow>({1});
  EXPECT_EQ(offer.PriceText().GetText(), "100") << "the level's first extra time";
  const int rest = timer.GetRestTime();
  run.World().Step(10);
  run.Tap(offer, "Panel/PromoButton");
  EXPECT_EQ(coins.GetCount(), before - 100);
  EXPECT_TRUE(windows.OpenedWindows.empty());
  run.World().Step(120);
  // The limit is 25 and not 30 because the clock may run on during the 120 steps, which are four
  // seconds. From a rest of 100, thirty more less those four gives 126, just above the required
  // 125.
  EXPECT_GE(timer.GetRestTime(), rest + 25) << "thirty seconds flowed into the clock";

  // The offer, the coins and the timer came from the level that is left here, so nothing below
  // this line uses their references.
  run.World().Manager().ChangeState(GameState::Map);
  ASSERT_TRUE(run.World().RunUntil([&] { return run.World().engine->Scenes().IsLoaded("map_0"); }, 20 * 30));
  EXPECT_THROW(windows.GetWindow<Game::UI::Windows::FailPromoWindow::FailPromoWindow>(), std::runtime_error)
      << "gone with the level";
}
