// The chapter map played from the packaged data on a fresh profile, with touches through the headless
// back end: the chapter button into level 0 and its win, the map's stars and locks after a briefing's
// Cancel, a replay from a stand; and chapter 1 reached by the forward arrow, whose first stand fetches
// pack 2 from a local content server (offline: the network notice; a chapter past the packs: the
// coming-soon notice).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/DevModeManager/DevModeManager.h"
#include "kernel/WindowManager/IWinWindow.h"
#include "map/LevelButton/StandType.h"
#include "map/LevelButton/UILevelButton.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/net/CurlHttp.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/LevelTapper.h"
#include "tests/app/LocalContentServer.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/ComingSoonWindow/ComingSoonWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/LoadingPackWindow/LoadingPackWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace {

namespace fs = std::filesystem;
using Game::Managers::GameManager::GameState;
using Game::UI::LevelButton::StandType;
using Game::UI::LevelButton::UILevelButton;

// The packaged game and a finger on it, with the lookups the map's route needs.
struct MapRoute {
  LevelPlay::PackagedGame& Game;
  LevelPlay::LevelTapper Finger{Game.World(), {}};

  FrameTest::FrameTestWorld& World() { return Game.World(); }
  GameState State() { return World().Manager().GetCurrentState(); }
  Game::Managers::SaveManager::ISaveStorage& Profile() {
    return *World().Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  }
  Engine::GameObject& Object(const std::string& path) {
    auto slash = path.find('/');
    auto* root = World().engine->GetWorld().FindByName(path.substr(0, slash), true);
    auto* object = root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
    if (!object) throw std::logic_error("no object " + path);
    return *object;
  }
  // Where the middle of `object` shows on the screen, through its canvas.
  Engine::Vec2 ScreenCentre(const Engine::GameObject& object) {
    const Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
    const Engine::Vec3 middle{r.x + r.width / 2, r.y + r.height / 2, 0};
    const auto* canvas = object.GetInParent<UI::Canvas>();
    return canvas ? canvas->WorldToScreen(middle) : middle.XY();
  }
  // Taps `path` until `done`, a few times at most, as a player taps again a button that did not answer.
  bool TapUntil(const std::string& path, const std::function<bool()>& done, int tries = 5) {
    for (int i = 0; i < tries && !done(); ++i) {
      Finger.Tap(ScreenCentre(Object(path)));
      World().RunUntil(done, 60);
    }
    return done();
  }
  bool SceneUp(const std::string& scene) {
    return World().RunUntil([&] { return World().Scenes().IsReady() && World().engine->Scenes().IsLoaded(scene); }, 1200);
  }
  UILevelButton& Stand(int level) { return *Object("Level" + std::to_string(level)).Get<UILevelButton>(); }
  template <typename W>
  W& Window() {
    return World().Windows().GetWindow<W>();
  }
  // The chapter button's first press on the device plays comics 0; its skip goes into level 0.
  bool ChapterButtonIntoLevel0() {
    if (!TapUntil("MenuCanvas/ChapterButton", [&] { return State() != GameState::Menu; })) return false;
    EXPECT_EQ(State(), GameState::Comics);
    if (!SceneUp("comics_0")) return false;
    if (!TapUntil("ComicsCanvas/SkipButton", [&] { return State() != GameState::Comics; })) return false;
    EXPECT_EQ(State(), GameState::LevelLoading);
    return Profile().GetCurrentLevel() == 0;
  }
  // Taps past the loading window and the briefing into play, then plays `script` to the win window.
  bool WinLevel(std::vector<std::string> script) {
    LevelPlay::LevelTapper player(World(), std::move(script));
    if (!player.StartPlay(1200)) return false;
    auto& win = Window<Game::UI::Windows::IWinWindow>();
    return player.PlayUntil([&] { return win.IsShowing(); }, 60 * 60 * 5);
  }
};

// The packaged data with its boot scene pointing the content server at `url`.
fs::path DataPointedAt(const fs::path& folder, const std::string& url) {
  const fs::path data = folder / "data";
  fs::copy(FrameTest::BuiltContent::Get().Data(), data, fs::copy_options::recursive);
  LevelPlay::PointBootSceneAt(data, url);
  return data;
}

}  // namespace

TEST(MapRoute, MapStarsOfAWonLevelAfterTheNextBriefingsCancelWithTheNextLevelSelectedAndTheOneAfterLocked) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefs;
  LevelPlay::PackagedGame game(built.Data(), prefs.Path());
  ASSERT_TRUE(game.BootToMenu());
  MapRoute route{game};
  ASSERT_TRUE(route.ChapterButtonIntoLevel0());
  ASSERT_TRUE(route.WinLevel(LevelPlay::Level0Script()));

  // The win window's Play goes straight on to level 1; its briefing's Cancel leads to the map.
  auto& win = route.Window<Game::UI::Windows::IWinWindow>();
  auto& winObject = dynamic_cast<Engine::Component&>(win).GetGameObject();
  ASSERT_TRUE(route.World().RunUntil(
      [&] {
        route.Finger.Tap(route.ScreenCentre(*winObject.Find("Panel/PlayButton")));
        return route.State() == GameState::LevelLoading;
      },
      30));
  EXPECT_EQ(route.Profile().GetCurrentLevel(), 1);
  ASSERT_TRUE(route.World().RunUntil([&] { return route.State() == GameState::PreGameplay && route.World().Scenes().IsReady(); }, 1200));
  ASSERT_TRUE(route.SceneUp("level_1"));
  auto& loading = route.Window<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>();
  auto& briefing = route.Window<Game::UI::Windows::BriefingWindow::BriefingWindow>();
  auto& briefingObject = briefing.GetGameObject();
  while (loading.IsShowing()) {
    route.Finger.Tap({2, 2});
    route.World().RunUntil([&] { return !loading.IsShowing(); }, 60);
  }
  ASSERT_TRUE(briefing.IsShowing());
  ASSERT_TRUE(route.World().RunUntil(
      [&] {
        route.Finger.Tap(route.ScreenCentre(*briefingObject.Find("Panel/CancelButton")));
        return route.State() == GameState::Map;
      },
      30));
  ASSERT_TRUE(route.SceneUp("map_0"));
  route.World().Step(40);  // the strip's scroll has ended

  // Level 0 wears its stars, level 1 is open and selected, level 2 is closed.
  auto& records = route.World().Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  const std::string profile =
      route.World().Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  const int stars = records.IsLevelGetStar(profile, 0);
  ASSERT_GE(stars, 1);
  ASSERT_LE(stars, 3);
  const StandType starLook[] = {StandType::Star1, StandType::Star2, StandType::Star3};
  auto& won = route.Stand(0);
  ASSERT_NE(won.SpriteOf(starLook[stars - 1]), nullptr);
  EXPECT_EQ(won.Enable.Get()->GetSprite(), won.SpriteOf(starLook[stars - 1])) << stars << " stars";
  EXPECT_FALSE(won.Current.Get()->GetGameObject().ActiveSelf());
  auto& next = route.Stand(1);
  EXPECT_TRUE(next.IsActive());
  EXPECT_TRUE(next.Current.Get()->GetGameObject().ActiveSelf()) << "selected";
  EXPECT_EQ(route.Profile().GetCurrentLevel(), 1);
  auto& closed = route.Stand(2);
  EXPECT_FALSE(closed.IsActive());
  EXPECT_EQ(closed.Enable.Get()->GetSprite(), closed.SpriteOf(StandType::Question));
  route.Finger.Tap(route.ScreenCentre(closed.GetGameObject()));
  route.World().Step(10);
  EXPECT_EQ(route.Profile().GetCurrentLevel(), 1) << "a closed stand's tap does nothing";
  EXPECT_EQ(route.State(), GameState::Map);

  // Level 0 again from its stand: a tap selects it, the next starts it.
  route.Finger.Tap(route.ScreenCentre(won.GetGameObject()));
  route.World().Step(40);
  EXPECT_EQ(route.Profile().GetCurrentLevel(), 0);
  EXPECT_EQ(route.State(), GameState::Map);
  ASSERT_TRUE(route.TapUntil("Level0", [&] { return route.State() == GameState::LevelLoading; }));
  EXPECT_TRUE(route.SceneUp("level_0"));
}

TEST(MapRoute, Pack2DownloadFromTheFirstStandOfChapterOneReachedByTheForwardArrow) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TestSupport::LoopbackHttpServer server;
  ASSERT_EQ(server.Start(), "");
  LevelPlay::ServeContentBuild(server, built);
  TempFolder folder;
  const fs::path data = DataPointedAt(folder.Path(), server.Url("/"));
  Net::CurlHttp curl;
  TempFolder prefs;
  LevelPlay::PackagedGame game(data, prefs.Path(), [&](FrameTest::WorldOptions& options) { options.Http = &curl; });
  ASSERT_TRUE(game.BootToMenu());
  MapRoute route{game};
  // Chapter 0 on record; the chapter's map opens on chapter 1's first level, off its strip.
  auto& records = route.World().Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  const std::string profile =
      route.World().Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  for (int level = 0; level < 15; ++level) records.LevelCompleted(level, 3, 100, profile, 20);
  route.Profile().SetCurrentLevel(15);
  route.World().Manager().ChangeState(GameState::Map);
  ASSERT_TRUE(route.SceneUp("map_0"));
  route.World().Step(20);

  // The forward arrow plays comics 1 (first seen), whose skip ends on map_1: pack 2 is not here yet.
  ASSERT_TRUE(route.TapUntil("MapCanvas/ChapterArrows/NextChapterArrow", [&] { return route.State() == GameState::Comics; }));
  EXPECT_EQ(route.Profile().GetCurrentComics(), 1);
  ASSERT_TRUE(route.SceneUp("comics_1"));
  ASSERT_TRUE(route.TapUntil("ComicsCanvas/SkipButton", [&] { return route.State() != GameState::Comics; }));
  EXPECT_EQ(route.State(), GameState::Map);
  ASSERT_TRUE(route.SceneUp("map_1"));
  route.World().Step(40);
  EXPECT_EQ(route.Profile().GetCurrentLevel(), 15);

  // Level 15's stand shows the pack's window, whose bar fills as the pack comes and which closes on arrival.
  auto& packs = route.World().Resolve<Game::Managers::PackManager::PackManager>();
  ASSERT_FALSE(packs.ContainsScene("level_15"));
  auto& loadingPack = route.Window<Game::UI::Windows::LoadingPackWindow::LoadingPackWindow>();
  ASSERT_TRUE(route.TapUntil("Level15", [&] { return loadingPack.IsShowing(); }));
  EXPECT_EQ(route.State(), GameState::Map) << "nothing loads before the pack is in";
  std::vector<float> fills;
  ASSERT_TRUE(route.World().RunUntil(
      [&] {
        if (loadingPack.IsShowing()) fills.push_back(loadingPack.ProgressBar().FillAmount());
        return !loadingPack.IsShowing() && packs.ContainsScene("level_15");
      },
      60 * 60 * 2));
  ASSERT_FALSE(fills.empty());
  // The bar fills with each of the pack's files as it comes.
  EXPECT_EQ(*std::min_element(fills.begin(), fills.end()), 0.0f) << "the bar starts empty";
  EXPECT_EQ(*std::max_element(fills.begin(), fills.end()), 1.0f) << "and fills";
  EXPECT_EQ(route.State(), GameState::Map);
  // The next tap plays level 15.
  ASSERT_TRUE(route.TapUntil("Level15", [&] { return route.State() == GameState::LevelLoading; }));
  EXPECT_TRUE(route.SceneUp("level_15"));
  EXPECT_EQ(route.Profile().GetCurrentLevel(), 15);
}

TEST(MapRoute, Pack2DownloadOfflineShowsTheNetworkNoticeAndAChapterPastThePacksTheComingSoonNotice) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefs;
  LevelPlay::PackagedGame game(built.Data(), prefs.Path());
  ASSERT_TRUE(game.BootToMenu());
  MapRoute route{game};
  // In developer mode every chapter opens; level 33 of chapter 2 is in no pack of this game yet.
  route.World().Resolve<Game::Helpers::DevModeManager::DevModeManager>().DevModeFlag = true;
  ASSERT_TRUE(game.StartLevel(33));
  route.World().Step(30);
  EXPECT_EQ(route.State(), GameState::Map);
  EXPECT_TRUE(route.World().engine->Scenes().IsLoaded("map_2"));
  auto& comingSoon = route.Window<Game::UI::Windows::ComingSoonWindow::ComingSoonWindow>();
  EXPECT_TRUE(comingSoon.IsShowing());
  EXPECT_FALSE(route.World().engine->Scenes().IsLoaded("level_33"));
  route.World().Windows().Hide(comingSoon);
  ASSERT_TRUE(route.World().RunUntil([&] { return route.World().Windows().GetOpenedWindows().empty(); }, 120));

  // Offline, level 15's stand on chapter 1's map says the network is missing; nothing loads.
  ASSERT_TRUE(game.StartLevel(15));
  route.World().Step(30);
  EXPECT_EQ(route.State(), GameState::Map);
  EXPECT_TRUE(route.World().engine->Scenes().IsLoaded("map_1"));
  EXPECT_TRUE(route.Window<Game::UI::Windows::NetworkErrorWindow::NetworkErrorWindow>().IsShowing());
  EXPECT_FALSE(route.World().engine->Scenes().IsLoaded("level_15"));
}
