// The leaderboard made from its packaged template over the booted game's profiles and level records,
// with level settings the test answers when it chooses: the made-up players' figures, the order of
// the rows, paging and its wrap, the time column, the titles, and its keys and fades.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/EditionBootScene.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/LeaderBoardWindow/FakeData.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"

namespace {

using Game::Configuration::GameBuildType;
using Game::Managers::GameManager::GameSettings;
using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::LevelSettingsManager::LevelSettings;
using Game::UI::Windows::LeaderBoardWindow::FakeData;
using Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindow;
using Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindowParams;
using WindowsTest::BootedWorld;

// The figures are filled in by position, so they have to stay in the order of the GameSettings
// fields. The board gets them in place of the booted game's settings, and the page numbers the
// tests expect hang on them.
struct FixedGameSettings final : Game::Managers::GameManager::IGameSettingsProvider {
  // Chapters of 15, bonus levels 60 to 63, the last chapter's bonus level 73, the highest 78.
  GameSettings Settings{78, 5, 15, 60, 63, 73};
  const GameSettings& GetGameSettings() const override { return Settings; }
};

// Answers a level's settings only when the test says so; levels it has no record of get no answer.
struct HeldSettings final : Game::Managers::LevelSettingsManager::ILevelSettingsProvider {
  // A missing entry and a null one differ: for a missing level the callback is not called, for a
  // null entry it is called with an empty pointer.
  std::map<int, std::shared_ptr<LevelSettings>> Records;
  std::vector<std::pair<int, Game::Managers::LevelSettingsManager::LevelSettingsCallback>> Asked;
  void GetLevelSettings(int level, Game::Managers::LevelSettingsManager::LevelSettingsCallback callback) override {
    Asked.emplace_back(level, std::move(callback));
  }
  // Takes the whole queue out first and walks that: a callback that asks again adds to the emptied
  // Asked, where it waits for the next Answer and cannot upset the loop. Requests for unknown
  // levels are dropped, not kept, so adding the record later does not answer them.
  void Answer() {
    auto asked = std::move(Asked);
    Asked.clear();
    for (auto& [level, callback] : asked) {
      auto found = Records.find(level);
      if (found != Records.end()) callback(found->second);
    }
  }
  void Set(int level, int full, int gold) {
    auto settings = std::make_shared<LevelSettings>();
    settings->Level = level;
    settings->FullTime = full;
    settings->GoldTime = gold;
    Records[level] = settings;
  }
};

// Swaps the booted game's board for one built over settings the test controls, while saves, level
// records, texts and the bus stay the game's own.
struct BoardKit : BootedWorld {
  FixedGameSettings Settings;
  HeldSettings Levels;
  Game::Configuration::GameVersion Version;
  LeaderBoardWindow* Board = nullptr;
  std::vector<bool> InputWindows;
  int Clicks = 0;
  std::vector<DI::Subscription> Listening;

  explicit BoardKit(GameBuildType build = GameBuildType::Yurn) {
    Version.BuildType = build;
    // Taken out first, so that the Show and Hide calls by type find the new board and not the
    // booted one.
    World.Windows().UnregisterWindow(World.Windows().GetWindow<LeaderBoardWindow>());
    Board = &Instantiate("prefabs/LeaderBoardWindow.json").Add<LeaderBoardWindow>();
    Board->Construct({World.Windows(), World.Saves(), Loc(), Settings, Levels, Records(), World.Bus(), nullptr, Version,
                      *World.tweens, World.engine->Time()});
    Board->Initialize();
    // Full time is 180 throughout and gold time is 60 plus the level, so level 2 has 62. Running
    // to 80 covers the highest level, 78, so a level goes unanswered just when a test erases its
    // record.
    for (int level = 0; level <= 80; ++level) Levels.Set(level, 180, 60 + level);
    Listening.push_back(World.Bus().Subscribe<Game::UI::Windows::Signals::InputWindowsSignal>(
        [this](const Game::UI::Windows::Signals::InputWindowsSignal& s) { InputWindows.push_back(s.IsWindowOpen); }));
    Listening.push_back(
        World.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>([this] { ++Clicks; }));
  }
  Game::Localization::LocalizationSystem& Loc() { return World.Resolve<Game::Localization::LocalizationSystem>(); }
  Game::Managers::LevelCompletedManager::LevelCompletedManager& Records() {
    return World.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  }
  // A profile of that name, its records of (level, score, seconds).
  void Profile(const std::string& name, std::vector<std::tuple<int, int, float>> records) {
    // A profile is created when the name is not the active one's; for the active profile records
    // are simply added. An empty record list with a new name therefore makes a profile that has no
    // scores.
    if (!World.Saves().GetAvailableStorageReferences().empty() && name != ActiveName()) World.Saves().CreateStorage(name);
    for (auto [level, score, time] : records) Records().LevelCompleted(level, 3, score, name, time);
  }
  std::string ActiveName() { return World.Saves().GetActiveStorageReference()->DisplayName; }
  std::string Fake(int i) { return Loc()._("ui.leaderboard.fakeboard.fakeuser" + std::to_string(i)); }
  // Shows the board and at once answers the settings it asked for. Tests that turn pages
  // themselves have to call Levels.Answer afterwards, or the rows stay as they were.
  void Open(std::vector<std::any> args = {}) {
    World.Windows().Show<LeaderBoardWindow>(std::move(args));
    Levels.Answer();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int k = 0; k < 5; ++k) names.push_back(Board->ProfileCell(k).GetText());
    return names;
  }
  std::vector<std::string> Scores() {
    std::vector<std::string> scores;
    for (int k = 0; k < 5; ++k) scores.push_back(Board->ScoreCell(k).GetText());
    return scores;
  }
  std::vector<std::string> Times() {
    std::vector<std::string> times;
    for (int k = 0; k < 5; ++k) times.push_back(Board->TimeCell(k).GetText());
    return times;
  }
  void Key(PlayerActionTypes key) {
    World.Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, World.Windows().HasOpenedWindows()});
  }
};

}  // namespace

// The expected figures keep fixed ratios. Page 3 scores are the gold time of 60 times 3.6, 3.3,
// 2.85, 2.1 and 1.5, which gives 216 down to 90; pages 1 and 2 have 30 and 35 in its place, with
// fractions dropped, as 35 x 3.3 = 115.5 becomes 115. Page 3 times are 120 plus 60 times 0.2, 0.3,
// 0.45, 0.7 and 0.9, so 132 up to 174.
TEST(LeaderBoardWindow, TheMadeUpPlayersFiguresFollowTheirTablesInSinglePrecision) {
  BoardKit kit;
  FakeData& fakes = kit.Board->Fakes();
  LevelSettings level2;
  level2.FullTime = 180;
  level2.GoldTime = 60;
  // Per page: the five players' scores (by player) and their times (by row), in seconds.
  struct Case {
    int Page;
    std::vector<int> Scores;
    std::vector<double> Times;
  } cases[] = {
      {0, {36645, 32980, 18322, 9161, 5436}, {}},
      {1, {108, 99, 85, 63, 45}, {2, 3, 4.5, 7, 9}},
      {2, {126, 115, 99, 73, 52}, {4, 6, 9, 14, 18}},
      {3, {216, 198, 171, 126, 90}, {132, 138, 147, 162, 174}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    const auto table = fakes.GetFakeScoreTable(c.Page, &level2);
    ASSERT_EQ(table.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(table[i].first, kit.Fake(i)) << "ranked as their index";
      EXPECT_EQ(table[i].second, c.Scores[i]);
      // Page 0 is the general rating and has no times. Level pages count from 1 while this call
      // counts levels from 0, hence the minus one.
      if (c.Page > 0) {
        EXPECT_NEAR(fakes.GetTimeForFakeAccount(c.Page - 1, i, &level2), c.Times[i], 1e-4);
      }
    }
  }
  EXPECT_EQ(FakeData::GetTimeLeftOnGold(level2), 120);
}

// Three places for five entries: of the two nines the later, e, leads; of the two fives the later,
// c, takes the last place, so a drops out along with d.
TEST(LeaderBoardWindow, RankingPutsTheHighestFirstAndOfEqualScoresTheOneAddedLater) {
  const auto ranked = FakeData::GetGeneralRaiting(3, {{"a", 5}, {"b", 9}, {"c", 5}, {"d", 1}, {"e", 9}});
  EXPECT_EQ(ranked, (std::vector<Game::UI::Windows::LeaderBoardWindow::LeaderBoardEntry>{{"e", 9}, {"b", 9}, {"c", 5}}));
}

TEST(LeaderBoardWindow, WithoutScoresTheGeneralPageShowsTheMadeUpPlayersInTheirOrderAndNoTimes) {
  BoardKit kit;
  kit.Open();
  EXPECT_EQ(kit.Board->PageCounter(), 0);
  EXPECT_EQ(kit.Names(), (std::vector<std::string>{kit.Fake(0), kit.Fake(1), kit.Fake(2), kit.Fake(3), kit.Fake(4)}));
  EXPECT_EQ(kit.Scores(), (std::vector<std::string>{"36.645", "32.980", "18.322", "9161", "5436"}));
  EXPECT_EQ(kit.Times(), std::vector<std::string>(5, ""));
  EXPECT_EQ(kit.Board->HeaderTime().GetText(), "");
  EXPECT_EQ(kit.Board->Description().GetText(), kit.Loc()._("ui.leaderboard.general_rating"));
}

// Splitting starts at 10000, not at 1000, so 9999 stays whole; from there on groups of three are
// cut off from the right.
TEST(LeaderBoardWindow, ScoresAboveFourFiguresShowAsThousandsWithThreeDecimals) {
  struct Case {
    int Score;
    const char* Shown;
  } cases[] = {{0, "0"}, {9999, "9999"}, {10000, "10.000"}, {36645, "36.645"}, {123456, "123.456"}, {1234567, "1.234.567"}};
  for (const auto& c : cases) EXPECT_EQ(LeaderBoardWindow::FormatScore(c.Score), c.Shown) << c.Score;
}

TEST(LeaderBoardWindow, TheGeneralPageRanksEveryProfileWithATotalAmongTheMadeUpPlayers) {
  BoardKit kit;
  const std::string me = kit.ActiveName();
  kit.Profile(me, {{0, 20000, 30}, {1, 16645, 40}});  // 36645: level with the first made-up player
  // Ann's 9000 comes sixth, just under the fourth made-up player's 9161, and so falls off the five
  // rows.
  kit.Profile("Ann", {{3, 9000, 50}});
  kit.Profile("Bo", {});  // no records: not listed
  kit.Open();
  EXPECT_EQ(kit.Names(), (std::vector<std::string>{kit.Fake(0), me, kit.Fake(1), kit.Fake(2), kit.Fake(3)}))
      << "a made-up player level with a profile stands above it";
  EXPECT_EQ(kit.Scores()[1], "36.645");

  // Four profiles at 50000 and one at 40000 all beat the best made-up score, 36645, and fill the
  // five rows by themselves.
  BoardKit strong;
  for (const char* name : {"P1", "P2", "P3", "P4"}) strong.Profile(name, {{0, 50000, 30}});
  strong.Profile(strong.ActiveName(), {{0, 40000, 30}});
  strong.Open();
  for (const auto& name : strong.Names()) EXPECT_FALSE(strong.Board->Fakes().IsFakeUser(name)) << name;
}

TEST(LeaderBoardWindow, OnTheFirstTwoLevelPagesEveryProfileThatScoredStandsAboveTheMadeUpPlayers) {
  BoardKit kit;
  const std::string me = kit.ActiveName();
  kit.Profile(me, {{0, 40, 30}, {1, 500, 30}});
  kit.Profile("Ann", {{0, 12, 50}});
  kit.Profile("Bo", {{1, 7, 20}});
  // Page 1 is level 0, where 40 and 12 stand above 108: here having scored puts a profile on top,
  // not the number of points.
  kit.Open({LeaderBoardWindowParams{1}});
  // The profiles that scored stand in profile order (a new profile may take the place a removed
  // one left, as the first launch's does).
  std::vector<std::string> scored, scores;
  // The expected order is read from the storages, as it hangs on the place a profile got and not
  // on when the test made it.
  for (const auto& r : kit.World.Saves().GetAvailableStorageReferences())
    if (r->DisplayName == me || r->DisplayName == "Ann") {
      scored.push_back(r->DisplayName);
      scores.push_back(r->DisplayName == me ? "40" : "12");
    }
  ASSERT_EQ(scored.size(), 2u);
  EXPECT_EQ(kit.Names(), (std::vector<std::string>{scored[0], scored[1], kit.Fake(0), kit.Fake(1), kit.Fake(2)}));
  EXPECT_EQ(kit.Scores(), (std::vector<std::string>{scores[0], scores[1], "108", "99", "85"}));
  // Page 2 is level 1, which Ann has no record of and Bo has; 7 points are enough to stand above
  // the made-up players.
  kit.Board->RoolRightClick();
  kit.Levels.Answer();
  EXPECT_EQ(kit.Names(), (std::vector<std::string>{me, "Bo", kit.Fake(0), kit.Fake(1), kit.Fake(2)}));
  EXPECT_EQ(kit.Times(), std::vector<std::string>(5, "")) << "no times before the third level";
  // From the third level on the rows are ranked and the times show.
  kit.Profile(me, {{2, 400, 95.5f}});
  kit.Board->RoolRightClick();
  kit.Levels.Answer();
  EXPECT_EQ(kit.Board->HeaderTime().GetText(), kit.Loc()._("ui.mainmenu.time"));
  // Level 2's gold time is 62: the made-up players score 223, 204, 176, 130, 93.
  EXPECT_EQ(kit.Names(), (std::vector<std::string>{me, kit.Fake(0), kit.Fake(1), kit.Fake(2), kit.Fake(3)}));
  EXPECT_EQ(kit.Times()[0], "01:35") << "the profile's own time";
  // A made-up player's time goes by the row it stands in: 118 + 0.3 x 62 in row 1, rising row by row.
  EXPECT_EQ(kit.Times()[1], "02:16");
  // Row 4 adds 0.9 x 62 to 118, which is 173.8 s. Had the player's own index counted, 0.7 would
  // give 161.4 s, or 02:41.
  EXPECT_EQ(kit.Times()[4], "02:53");
}

TEST(LeaderBoardWindow, PagingWrapsAtTheEditionsLastPageBothWays) {
  struct Case {
    GameBuildType Build;
    int Last;  // the highest level + 1, or the last bonus level + 1 in the first edition
  } cases[] = {{GameBuildType::Yurn, 79}, {GameBuildType::All, 79}, {GameBuildType::Dalvo, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Build));
    BoardKit kit(c.Build);
    kit.Open();
    kit.Board->RoolLeftClick();
    EXPECT_EQ(kit.Board->PageCounter(), c.Last);
    kit.Levels.Answer();
    EXPECT_NE(kit.Names()[0], "") << "the last page has its rows";
    kit.Board->RoolLeftClick();
    EXPECT_EQ(kit.Board->PageCounter(), c.Last - 1);
    kit.Board->RoolRightClick();
    kit.Board->RoolRightClick();
    EXPECT_EQ(kit.Board->PageCounter(), 0) << "right from the last page";
    kit.Board->RoolRightClick();
    EXPECT_EQ(kit.Board->PageCounter(), 1);
  }
}

// The game's own board, over the game settings of the edition it boots: the shipped edition (five
// chapters) pages on to the highest level, 78, and wraps after page 79; the four-chapter edition,
// booted from its own boot scene, wraps after its last bonus level's page, 64.
TEST(LeaderBoardWindow, TheGamesBoardWrapsAtTheLastPageOfTheEditionItBoots) {
  for (const bool dalvo : {false, true}) {
    SCOPED_TRACE(dalvo ? "Dalvo" : "shipped");
    FrameTest::WorldOptions options = BootedWorld::Options();
    if (dalvo) options.Files.push_back(FrameTest::BootSceneOfEdition("Dalvo"));
    FrameTest::FrameTestWorld world(options);
    world.BootToMenu();
    // A fatal failure inside BootToMenu ends that function alone, so without this check the test
    // would go on with a world that did not boot.
    if (testing::Test::HasFatalFailure()) return;
    const int last = dalvo ? 64 : 79;
    auto& board = world.Windows().GetWindow<LeaderBoardWindow>();
    world.Windows().Show<LeaderBoardWindow>();
    world.Step();
    board.RoolLeftClick();
    EXPECT_EQ(board.PageCounter(), last);
    board.RoolLeftClick();
    EXPECT_EQ(board.PageCounter(), last - 1);
    board.RoolRightClick();
    board.RoolRightClick();
    EXPECT_EQ(board.PageCounter(), 0) << "right from the last page";
  }
}

TEST(LeaderBoardWindow, LevelPagesFillWhenTheirSettingsAnswer) {
  BoardKit kit;
  // Level 0 is page 1 and level 4 is page 5, the two pages on which this profile is looked for
  // below.
  kit.Profile(kit.ActiveName(), {{0, 77, 40}, {4, 77, 40}});
  kit.Open();
  const auto general = kit.Names();
  kit.Board->RoolRightClick();
  EXPECT_EQ(kit.Names(), general) << "until the answer comes";
  kit.Levels.Answer();
  EXPECT_EQ(kit.Names()[0], kit.ActiveName());

  // A level in no loaded pack gets no answer: the rows and the title stay while the page moves on.
  kit.Levels.Records.erase(1);
  const auto page1 = kit.Names();
  const std::string title = kit.Board->Description().GetText();
  kit.Board->RoolRightClick();
  kit.Levels.Answer();
  EXPECT_EQ(kit.Board->PageCounter(), 2);
  EXPECT_EQ(kit.Names(), page1);
  EXPECT_EQ(kit.Board->Description().GetText(), title);
  kit.Board->RoolRightClick();
  kit.Board->RoolRightClick();
  kit.Board->RoolRightClick();
  // Three requests, for pages 3, 4 and 5, have piled up and are answered in the order asked, so
  // the answer for page 5 comes last.
  kit.Levels.Answer();
  EXPECT_EQ(kit.Board->PageCounter(), 5) << "paging went on from the new page";

  // Settings that come back empty: the page shows the profiles only.
  kit.Levels.Records[4] = nullptr;
  // Going left and right again makes the board ask once more for page 5, now that its entry is
  // null.
  kit.Board->RoolLeftClick();
  kit.Board->RoolRightClick();
  kit.Levels.Answer();
  EXPECT_EQ(kit.Names(), (std::vector<std::string>{kit.ActiveName(), "", "", "", ""}));
  EXPECT_EQ(kit.Times()[0], "00:40");
}

// A page shows the level one below its number, so page 15 is level 14, the last of the first
// chapter. Pages 61 to 64 are the bonus levels 60 to 63, which stand outside the runs of 15; page
// 65, level 64, therefore starts chapter 5 after four such runs and the four bonus levels.
TEST(LeaderBoardWindow, TheTitleNamesTheLevelByChapterOrAsABonusLevel) {
  BoardKit kit;
  auto level = [&](const std::string& number) { return kit.Loc()._("ui.leaderboard.level", {number}); };
  auto bonus = [&](int n) {
    return kit.Loc()._("ui.leaderboard.level", {std::string()}) +
           kit.Loc()._("ui.window.level.lvl.bonus", {std::to_string(n)});
  };
  struct Case {
    int Page;
    std::string Title;
  } cases[] = {{1, level("1.1")}, {15, level("1.15")}, {16, level("2.1")}, {60, level("4.15")},
               {61, bonus(1)},    {64, bonus(4)},      {65, level("5.1")}, {79, level("5.15")}};
  for (const auto& c : cases) {
    kit.Board->TimeHeader(c.Page);
    EXPECT_EQ(kit.Board->Description().GetText(), c.Title) << c.Page;
  }
}

// One profile and the four remaining made-up players fill the five rows. Leaving out the namesake
// keeps one name from standing there twice.
TEST(LeaderBoardWindow, AProfileNamedLikeAMadeUpPlayerIsListedAndThatPlayerLeftOut) {
  BoardKit kit;
  kit.Profile(kit.Fake(1), {{0, 50, 20}});
  kit.Open({LeaderBoardWindowParams{1}});
  EXPECT_EQ(kit.Names(), (std::vector<std::string>{kit.Fake(1), kit.Fake(0), kit.Fake(2), kit.Fake(3), kit.Fake(4)}));
  EXPECT_EQ(kit.Scores()[0], "50");
}

TEST(LeaderBoardWindow, AnArgumentThatIsNoPageOpensTheGeneralRatingAndANegativeTimeShowsAsNothing) {
  BoardKit kit;
  kit.Profile(kit.ActiveName(), {{3, 600, -30}});
  // The bare 5 would be a valid page, but it is an int and not a LeaderBoardWindowParams; the last
  // case has the right type and a page below 0.
  for (const std::vector<std::any>& args : {std::vector<std::any>{5}, std::vector<std::any>{std::string("4")},
                                            std::vector<std::any>{LeaderBoardWindowParams{-3}}}) {
    kit.Open(args);
    EXPECT_EQ(kit.Board->PageCounter(), 0);
    kit.World.Windows().Hide(*kit.Board);
  }
  kit.Open({LeaderBoardWindowParams{4}});
  EXPECT_EQ(kit.Names()[0], kit.ActiveName());
  EXPECT_EQ(kit.Times()[0], "00:00");
}

TEST(LeaderBoardWindow, TheTwoGroupsFadeInRejectWaitsForTheWindowToBlockAndTheBumpersPage) {
  BoardKit kit;
  kit.Open();
  auto& group = kit.Board->Group();
  EXPECT_TRUE(kit.Board->IsShowing());
  EXPECT_FALSE(group.BlocksRaycasts());
  kit.Clicks = 0;
  // Ignored without a sound as well, since the group does not block raycasts until it has faded
  // in.
  kit.Key(PlayerActionTypes::Reject);
  EXPECT_EQ(kit.World.Windows().OpenedWindows.size(), 1u) << "not yet blocking";
  EXPECT_EQ(kit.Clicks, 0);
  kit.World.Step(BootedWorld::FramesOf(0.35));
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  EXPECT_FLOAT_EQ(kit.Board->TextGroup().Alpha(), 1);
  EXPECT_TRUE(group.BlocksRaycasts());
  kit.Key(PlayerActionTypes::RightBumper);
  EXPECT_EQ(kit.Board->PageCounter(), 1);
  kit.Key(PlayerActionTypes::LeftBumper);
  // From page 1 the first press goes to 0 and the second wraps to 79, the highest level 78 plus
  // one.
  kit.Key(PlayerActionTypes::LeftBumper);
  EXPECT_EQ(kit.Board->PageCounter(), 79);
  EXPECT_EQ(kit.Clicks, 3);
  kit.Key(PlayerActionTypes::Reject);
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
  EXPECT_EQ(kit.Clicks, 4);
  // Unlike the fail window, which still reports itself as showing while it fades.
  EXPECT_FALSE(kit.Board->IsShowing()) << "at once";
  EXPECT_FALSE(group.BlocksRaycasts());
  // Two steps of 0.2 s part the two fades: the texts are gone after the first while the rest of
  // the window still shows, and the object is switched off by the end of the second.
  kit.World.Step(BootedWorld::FramesOf(0.2));
  EXPECT_FLOAT_EQ(kit.Board->TextGroup().Alpha(), 0) << "the table's texts go first";
  EXPECT_GT(group.Alpha(), 0);
  kit.World.Step(BootedWorld::FramesOf(0.2));
  EXPECT_FALSE(kit.Board->GetGameObject().ActiveSelf());
}

// Gameplay alone keeps the report back; Menu and GameOver, the other states tried, send one false.
TEST(LeaderBoardWindow, HidingReportsNoWindowOpenUnlessTheProfileWasLastInPlay) {
  for (GameState last : {GameState::Menu, GameState::Gameplay, GameState::GameOver}) {
    SCOPED_TRACE(static_cast<int>(last));
    BoardKit kit;
    kit.World.Saves().GetActiveStorage()->SetLastGameState(last);
    kit.Open();
    kit.InputWindows.clear();
    // Called on the board itself and not through the window manager, so the report checked is the
    // one that comes from the board's own Hide.
    kit.Board->Hide();
    EXPECT_EQ(kit.InputWindows, last == GameState::Gameplay ? std::vector<bool>{} : std::vector<bool>{false});
  }
}
