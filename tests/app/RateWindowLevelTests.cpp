// The rate prompt in play: a fresh profile wins one of the authored rate levels from the packaged
// data, rates it with a finger, and is not asked again.
#include <gtest/gtest.h>

#include <string>

#include "kernel/WindowManager/IWinWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/RateManager/RateManager.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/ErrorWindow/ErrorWindow.h"
#include "windows/RateWindow/RateStarButton.h"
#include "windows/RateWindow/RateWindow.h"

namespace LevelPlay {
namespace {

using Game::Managers::GameManager::GameState;
using Game::UI::Windows::ErrorWindow::ErrorWindow;
using Game::UI::Windows::RateWindow::RateWindow;

// The authored rate level that pack 1 ships with a script.
constexpr int RateLevel = 2;
constexpr const char* StorePage = "http://127.0.0.1:8642/store/?id=com.hearthvale.game";

Engine::Vec2 Centre(Engine::GameObject& object) {
  const Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

bool IsOpen(FrameTest::FrameTestWorld& world, const Game::UI::Windows::IWindow& window) {
  for (auto* w : world.Windows().OpenedWindows)
    if (w == &window) return true;
  return false;
}

// Plays the rate level from its stand on the map to its win window; false (with a failure) when it does not get there.
bool WinTheRateLevel(PackagedGame& game) {
  auto& world = game.World();
  if (!game.StartLevel(RateLevel)) return false;
  LevelTapper tapper(world, Level2Script());
  EXPECT_TRUE(tapper.StartPlay());
  EXPECT_TRUE(tapper.PlayUntil([&] { return world.Manager().GetCurrentState() == GameState::Victory; }, 240 * 30))
      << "after " << tapper.TapsMade() << " taps";
  auto& win = world.Windows().GetWindow<Game::UI::Windows::IWinWindow>();
  EXPECT_TRUE(world.RunUntil([&] { return IsOpen(world, win); }, 10 * 30)) << "the win window opens";
  world.Step(10);
  return !testing::Test::HasFailure();
}

TEST(RateWindowApp, AFreshProfileRatesTheRateLevelsWinWithTheLastStarAndIsNotAskedAgain) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefsFolder;
  {
    PackagedGame game(built.Data(), prefsFolder.Path());
    ASSERT_TRUE(game.BootToMenu());
    auto& world = game.World();
    ASSERT_TRUE(world.Resolve<Game::Managers::RateManager::RateManager>().IsRateLevel(RateLevel));
    ASSERT_TRUE(WinTheRateLevel(game));

    // The prompt opens over the win window.
    auto& rate = world.Windows().GetWindow<RateWindow>();
    auto& win = world.Windows().GetWindow<Game::UI::Windows::IWinWindow>();
    const auto& opened = world.Windows().OpenedWindows;
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], &win);
    EXPECT_EQ(opened[1], &rate);
    ASSERT_TRUE(rate.IsShowing());

    LevelTapper finger(world, {});
    auto& lastStar = *rate.Stars().back();
    int starTaps = 0;
    auto heard = lastStar.GetButton().AddListener([&] { ++starTaps; });
    finger.Tap(Centre(lastStar.GetGameObject()));
    EXPECT_EQ(starTaps, 1) << "the finger reached the star";
    EXPECT_EQ(rate.CurrentRate(), 5);
    finger.Tap(Centre(rate.RateButton().GetGameObject()));
    EXPECT_FALSE(IsOpen(world, rate));
    EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Info, std::string("link opened: ") + StorePage));

    // Half a second later the thanks are on screen.
    auto& thanks = world.Windows().GetWindow<ErrorWindow>();
    ASSERT_TRUE(world.RunUntil([&] { return thanks.IsShowing(); }, 30));
    EXPECT_EQ(thanks.Header().GetText(), "Thank you!");
    EXPECT_EQ(thanks.Message().GetText(), "Thank you for your rating!");
    finger.Tap(Centre(thanks.OkButton().GetGameObject()));
    EXPECT_FALSE(IsOpen(world, thanks)) << "the thanks are drawn over the victory screen and take the tap";

    // The rating reaches the analytics files when the game goes to the background, which also saves.
    world.Backend->QueueApplicationPause(true);
    world.Step();
    const std::string social = TempFolder::ReadAll(world.persistentFolder.Path() / "analytics" / "social.jsonl");
    EXPECT_NE(social.find("\"Rate: 5\""), std::string::npos) << social;
    for (const auto& entry : world.Log->Entries()) EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
  }
  // The next run of the game on the same device: a second win of the rate level asks nothing.
  PackagedGame game(built.Data(), prefsFolder.Path());
  ASSERT_TRUE(game.BootToMenu());
  auto& world = game.World();
  EXPECT_TRUE(world.Resolve<Game::Managers::RateManager::RateManager>().IsRated());
  ASSERT_TRUE(WinTheRateLevel(game));
  world.Step(30);
  EXPECT_FALSE(IsOpen(world, world.Windows().GetWindow<RateWindow>()));
  EXPECT_FALSE(world.Windows().GetWindow<RateWindow>().IsShowing());
  EXPECT_EQ(world.Windows().OpenedWindows.size(), 1u) << "the win window alone";
}

}  // namespace
}  // namespace LevelPlay
