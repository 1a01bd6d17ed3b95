/*
 * Taps the buttons of the booted main menu and checks which window each one opens, with which
 * arguments, labels and sounds. TapMenu finds a button by its path, feeds a press and a release to
 * the headless back end and steps the world, so a tap passes through the game's own input and
 * layout before the window manager's open list is read. A window must be hidden again before the
 * next tap, because the checks expect exactly one open window. One further test boots from a
 * changed menu scene and looks for the error in the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/AchievementsWindow/UiAchievementsWindow.h"
#include "windows/ExitWindow/ExitWindow.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"
#include "windows/PromoGamesWindow/PromoGamesWindow.h"
#include "windows/SettingsWindow/SettingsWindow.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "platform/context/ContextSystem.h"
#include "platform/di/SignalBus.h"
#include "rules/LifesManager/LifesManager.h"
#include "windows/BuyLifeWindow/BuyLifeWindow.h"

using Game::UI::Windows::ExitWindow::ExitSimpleWindow;
using Game::UI::Windows::ExitWindow::ExitWindow;
using Game::UI::Windows::SettingsWindow::SettingsWindow;
using WindowsTest::BootedWorld;

namespace {

// The game booted to its menu, its interface laid out and taking touches.
struct MenuKit {
  FrameTest::FrameTestWorld World{Options()};
  MenuKit() { World.BootToMenu(); }
  // Starts from the options of the other window tests and only turns drawing on, which these tests
  // need for a laid out interface that touches can hit.
  static FrameTest::WorldOptions Options() {
    FrameTest::WorldOptions options = BootedWorld::Options();
    options.WithDrawing = true;
    return options;
  }
};

// A tap through the headless back end on the centre of the menu's object at `path`.
void TapMenu(MenuKit& kit, const char* path) {
  Engine::GameObject* menu = kit.World.engine->GetWorld().FindByName("MenuCanvas");
  // A failed ASSERT returns from this helper only; the calling test runs on, and its own checks on
  // the open windows fail next.
  ASSERT_NE(menu, nullptr);
  Engine::GameObject* object = menu->Find(path);
  ASSERT_NE(object, nullptr) << path;
  const Engine::Rect r = object->Get<UI::RectTransform>()->WorldRect();
  // The rectangle is given by a corner and a size, so half the size is added: x 100 and width 60
  // give a tap at 130.
  const Engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  // Press and release go into separate frames at the same point, so the interface sees the touch
  // begin before it sees it end.
  kit.World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
  kit.World.Step();
  kit.World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
  kit.World.Step();
}

}  // namespace

TEST(MenuWindowButton, TheMenusSettingsAndQuitButtonsOpenTheirWindowsWithTheirArguments) {
  MenuKit kit;
  auto& windows = kit.World.Windows();
  TapMenu(kit, "SettingsButton");
  ASSERT_EQ(windows.OpenedWindows.size(), 1u);
  EXPECT_EQ(windows.OpenedWindows[0], &windows.GetWindow<SettingsWindow>());
  windows.Hide<SettingsWindow>();
  // Gives the hidden window 20 frames to fade out, so that it is gone before the next button is
  // tapped.
  kit.World.Step(20);

  TapMenu(kit, "QuitButton");
  ASSERT_EQ(windows.OpenedWindows.size(), 1u);
  auto& quit = windows.GetWindow<ExitSimpleWindow>();
  EXPECT_EQ(windows.OpenedWindows[0], &quit);
  // The same window can ask about different exits, so the type shows that the button passed its
  // argument and did not merely open the window.
  EXPECT_EQ(quit.ExitType(), ExitWindow::EExitType::Game);
  // The labels name the windows.
  auto& texts = kit.World.Resolve<Game::Localization::LocalizationSystem>();
  Engine::GameObject* menu = kit.World.engine->GetWorld().FindByName("MenuCanvas");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Find("SettingsButton/Label")->Get<UI::Text>()->GetText(), texts._("ui.window.settings.header"));
  EXPECT_EQ(menu->Find("QuitButton/Label")->Get<UI::Text>()->GetText(), texts._("ui.window.exit.header"));
}

// Renames one button's window in a copy of the menu scene, boots with that copy and expects the
// installer to log the unknown name together with the names it accepts.
TEST(MenuWindowButtonInstaller, AWindowNameOutsideTheTableStopsTheMenuNamingIt) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/scenes/menu.json");
  std::stringstream read;
  read << in.rdbuf();
  std::string menu = read.str();
  const std::string from = "\"Window\": \"Quit\"";
  const auto at = menu.find(from);
  // Also catches a scene that could not be read: the text would then be empty and the search would
  // find nothing to replace.
  ASSERT_NE(at, std::string::npos);
  menu.replace(at, from.size(), "\"Window\": \"Leave\"");
  FrameTest::WorldOptions options = BootedWorld::Options();
  // The changed text replaces the scene for this world only; the source on disk stays as it is.
  options.Files = {{"scenes/menu.json", menu}};
  FrameTest::FrameTestWorld world(options);
  // The boot scene is loaded directly and given 200 frames, because the menu is expected to stop
  // with an error instead of coming up.
  world.engine->Scenes().LoadSceneAsync("boot", Engine::LoadSceneMode::Single);
  world.Step(200);
  bool named = false;
  // The whole list of names is part of the text searched for, so a window added to the table or
  // moved in it has to be changed here as well.
  for (const auto& entry : world.Log->Entries())
    if (entry.Level == Engine::LogLevel::Error &&
        entry.Text.find("MenuWindowButtonInstaller: Window \"Leave\" is none of the menu's windows (Settings, Quit, Leaderboard, Achievements, Promo, Lives, Profiles, Difficulty)") !=
            std::string::npos)
      named = true;
  EXPECT_TRUE(named);
}

TEST(MenuWindowButton, TheMenusLeaderboardButtonOpensTheGeneralRating) {
  MenuKit kit;
  auto& windows = kit.World.Windows();
  auto& leaders = windows.GetWindow<Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindow>();
  // Left on a level's page the last time, it opens on the general page again.
  windows.Show<Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindow>(
      {Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindowParams{3}});
  windows.Hide(leaders);
  kit.World.Step(20);
  TapMenu(kit, "LeaderboardButton");
  ASSERT_EQ(windows.OpenedWindows.size(), 1u);
  EXPECT_EQ(windows.OpenedWindows[0], &leaders);
  // The earlier showing with parameter 3 matters: without it, page 0 could simply be the page the
  // window started on.
  EXPECT_EQ(leaders.PageCounter(), 0);
  EXPECT_EQ(leaders.Description().GetText(),
            kit.World.Resolve<Game::Localization::LocalizationSystem>()._("ui.leaderboard.general_rating"));
  Engine::GameObject* menu = kit.World.engine->GetWorld().FindByName("MenuCanvas");
  EXPECT_EQ(menu->Find("LeaderboardButton/Label")->Get<UI::Text>()->GetText(),
            kit.World.Resolve<Game::Localization::LocalizationSystem>()._("ui.leaderboard.header"));
}

TEST(MenuWindowButton, TheMenusAchievementsAndPromoButtonsOpenTheirWindows) {
  MenuKit kit;
  auto& windows = kit.World.Windows();
  auto& texts = kit.World.Resolve<Game::Localization::LocalizationSystem>();
  Engine::GameObject* menu = kit.World.engine->GetWorld().FindByName("MenuCanvas");
  ASSERT_NE(menu, nullptr);
  // The window is held through the common interface, the form in which the open list is compared,
  // so windows of different types fit in one table.
  struct Case {
    const char* Button;
    Game::UI::Windows::IWindow* Window;
    const char* LabelKey;
  };
  for (const Case& c :
       {Case{"AchievementsButton", &windows.GetWindow<Game::UI::Windows::AchievementsWindow::UiAchievementsWindow>(),
             "ui.window.achievements.header"},
        Case{"PromoButton", &windows.GetWindow<Game::UI::Windows::PromoGamesWindow::PromoGamesWindow>(),
             "ui.window.promo.header"}}) {
    SCOPED_TRACE(c.Button);
    TapMenu(kit, c.Button);
    ASSERT_EQ(windows.OpenedWindows.size(), 1u);
    EXPECT_EQ(windows.OpenedWindows[0], c.Window);
    EXPECT_EQ(menu->Find(std::string(c.Button) + "/Label")->Get<UI::Text>()->GetText(), texts._(c.LabelKey));
    windows.Hide(*c.Window);
    kit.World.Step(20);
    // The list has to be empty before the next round, whose first check allows one open window
    // only.
    EXPECT_TRUE(windows.OpenedWindows.empty());
  }
}

// Taps the same button twice, with full lives and with one lost: the first tap gives only the
// refusing sound, the second opens the refill with a click.
TEST(MenuWindowButton, TheMenusLivesButtonOpensTheRefillWhileLivesAreMissingAndElseOnlyRefuses) {
  using Game::Managers::AudioManager::EUIAudioClip;
  using Game::Managers::AudioManager::Signals::UIAudioPlaySignal;
  MenuKit kit;
  auto& windows = kit.World.Windows();
  Engine::GameObject* menu = kit.World.engine->GetWorld().FindByName("MenuCanvas");
  ASSERT_NE(menu, nullptr);
  DI::Container& scene = *kit.World.contexts->ContainerFor(*menu);
  auto& lifes = scene.Resolve<Game::Managers::LifesManager::LifesManager>();
  std::vector<EUIAudioClip> sounds;
  // The handle is kept in a local variable for the whole test. The callback writes to sounds,
  // which is declared earlier and so outlives it.
  auto hearing = scene.Resolve<DI::SignalBus>().Subscribe<UIAudioPlaySignal>(
      [&](const UIAudioPlaySignal& s) { sounds.push_back(s.AudioClip); });
  ASSERT_TRUE(lifes.IsFull());
  TapMenu(kit, "LivesButton");
  EXPECT_TRUE(windows.OpenedWindows.empty());
  EXPECT_EQ(sounds, std::vector<EUIAudioClip>{EUIAudioClip::BonusCancel});

  lifes.LoseLife();
  // Drops the refusal heard above, so that the next comparison covers the second tap alone.
  sounds.clear();
  TapMenu(kit, "LivesButton");
  ASSERT_EQ(windows.OpenedWindows.size(), 1u);
  EXPECT_EQ(windows.OpenedWindows[0], &windows.GetWindow<Game::UI::Windows::BuyLifeWindow::BuyLifeWindow>());
  EXPECT_EQ(sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});
  EXPECT_EQ(menu->Find("LivesButton/Label")->Get<UI::Text>()->GetText(),
            kit.World.Resolve<Game::Localization::LocalizationSystem>()._("ui.window.buylife.label"));
}
