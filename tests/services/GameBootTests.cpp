// The whole application scope of the packaged game, with the real saves and content delivery, on
// the data folder the content builder makes: the boot reaches the menu with every service in place,
// pack 1 comes from the packaged data and pack 2 downloads from the (scripted) content server.
#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/SceneManager/Commands/CommandStateLoad.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/fsm/FsmGraph.h"
#include "platform/render/Sprite.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/FreeSpaceManager/Signals/SpaceErrorSignal.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/NetworkManager/Signals/NetworkErrorSignal.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/PackManager/BalanceSettingsRegistry.h"
#include "services/PackManager/CommonBundleProvider.h"
#include "services/PackManager/IPackSceneQueue.h"
#include "services/PackManager/PackManager.h"
#include "services/ResourceGuard/ResourceGuard.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/rules/TestLevels.h"
#include "tests/services/BuiltContent.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"

namespace {

namespace fs = std::filesystem;
using FrameTest::BuiltContent;
using Game::Managers::FreeSpaceManager::FreeSpaceManager;
using Game::Managers::NetworkManager::NetworkManager;
using Game::Managers::NetworkTimeManager::NetworkTimeManager;
using Game::Managers::PackManager::CommonBundleProvider;
using Game::Managers::PackManager::PackManager;
using Game::Managers::ResourceGuard::ResourceGuard;

// Boots a fresh world to the menu for each test, from content that is built once and shared. No
// server answers are scripted during the boot, so each test that needs a reachable server adds
// them itself.
class GameBoot : public testing::Test {
 protected:
  static constexpr const char* Url = "http://127.0.0.1:8642/";

  void SetUp() override {
    const auto& built = BuiltContent::Get();
    // A failed build leaves no folder to boot from. The fatal check ends SetUp here with `world`
    // still null, and shows the builder's output as the reason.
    ASSERT_TRUE(built.Ok()) << built.Output();
    FrameTest::WorldOptions options;
    options.DataFolder = built.Data().string();
    options.Prefs = &prefs;
    options.ContentDelivery = true;
    world = std::make_unique<FrameTest::FrameTestWorld>(options);
    world->BootToMenu();
  }

  // Answers every request for a file of the server folder with that file.
  void ServePacks() {
    // Reads the top level of the folder without descending, and in binary so that the pack bytes
    // arrive unchanged. A file named levelpack2 is answered under the version folder at
    // Windows/levelpack2. The bare server address is not covered: a test that wants the
    // reachability check to succeed must script that answer too.
    for (const auto& entry : fs::directory_iterator(BuiltContent::Get().Server())) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      world->http.Respond(std::string(Url) + BuiltContent::Version + "/Windows/" + entry.path().filename().string(), 200,
                          bytes.str());
    }
  }

  // Declared before `world`, which gets a pointer to it: members are destroyed in reverse order,
  // so the preferences outlive the world that uses them.
  Storage::MemoryPlayerPrefs prefs;
  std::unique_ptr<FrameTest::FrameTestWorld> world;
};

// The skeletons, balance assets and state machines of the shipped content reach the game through the
// scopes it boots: the common bundle is the skeleton library's source.
TEST_F(GameBoot, TheShippedSkeletonBalanceAssetsAndStateMachineAreFoundByName) {
  if (HasFatalFailure()) return;
  const auto skeleton = world->skeletons.Find("Placeholder");
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->Atlas, "EnvironmentSkeleton");
  for (const char* name : {"idle", "hit", "interact"}) EXPECT_NE(skeleton->FindAnimation(name), nullptr) << name;
  auto& balance = world->Resolve<Game::Managers::PackManager::BalanceSettingsRegistry>();
  const auto bush = balance.Find("obstacles.bush");
  ASSERT_NE(bush, nullptr);
  EXPECT_FALSE(bush->Give.empty());
  EXPECT_EQ(world->fsmGraphs->Load("Interactable")->StartState, "Idle");
}

TEST_F(GameBoot, ReachesTheMenuWithEveryServiceInPlaceAndNothingWrong) {
  if (HasFatalFailure()) return;
  // The bar is Info, not just the absence of errors: the failed network check and the unanswered
  // time request, both expected here, must not log even a warning.
  for (const auto& line : world->Log->Entries()) EXPECT_EQ(line.Level, Engine::LogLevel::Info) << line.Text;

  auto& network = world->Resolve<NetworkManager>();
  EXPECT_EQ(network.Url(), Url);
  EXPECT_FALSE(network.IsNetworkAviability()) << "nothing answers: the check failed";
  // Fatal, because the next line reads the first element and an empty list would make that
  // undefined.
  ASSERT_FALSE(world->http.Requested().empty());
  EXPECT_EQ(world->http.Requested()[0], Url) << "the first check asks the content server";

  EXPECT_FALSE(world->Resolve<NetworkTimeManager>().IsTrustedTime()) << "the time server stays silent";
  EXPECT_TRUE(world->Resolve<FreeSpaceManager>().IsAviabilityFreeSpace());
  EXPECT_EQ(world->Resolve<ResourceGuard>().GetGameObject().Scene(), Engine::World::PersistentScene);
  EXPECT_TRUE(world->Resolve<CommonBundleProvider>().IsOpen());

  auto& packs = world->Resolve<PackManager>();
  EXPECT_TRUE(packs.ContainsScene("level_0")) << "pack 1 ships with the game";
  EXPECT_FALSE(packs.ContainsScene("level_15")) << "pack 2 is on the server";
  EXPECT_TRUE(packs.ContainsScene("level_" + std::to_string(TestLevels::Bare))) << "the tests' pack 3 is packaged";
  // Stays false although packs 1 and 3 are present, since one missing pack is enough.
  EXPECT_FALSE(packs.IsLoadedAllLevelPacks());

  // Looks for a source that is playing this very clip. Another sound, or the right clip on a
  // stopped source, does not count.
  auto menuTrackPlays = [&] {
    for (const auto& source : world->audio->Sources())
      if (source.Status == Audio::SourceStatus::Playing && source.ClipName == "assets/audio/content/music/menu.wav")
        return true;
    return false;
  };
  EXPECT_TRUE(world->RunUntil(menuTrackPlays, 120)) << "the menu track comes from the common bundle";
}

TEST_F(GameBoot, TheLevelRulesGetTheLevelsSettingsAndTheHudItsIconsFromThePackagedContent) {
  if (HasFatalFailure()) return;
  using Game::Managers::LevelSettingsManager::ILevelSettingsProvider;
  using Game::Managers::LevelSettingsManager::LevelSettings;
  auto* provider = world->App().TryResolve<ILevelSettingsProvider>();
  ASSERT_NE(provider, nullptr);
  // Compares addresses, so a second PackManager registered behind the interface would fail even if
  // it gave the same settings.
  EXPECT_EQ(dynamic_cast<PackManager*>(provider), &world->Resolve<PackManager>()) << "the pack manager provides them";

  std::shared_ptr<LevelSettings> level0;
  int answers = 0;
  provider->GetLevelSettings(0, [&](std::shared_ptr<LevelSettings> s) {
    level0 = std::move(s);
    ++answers;
  });
  // This request shares the counter with the one for level 0. Had the missing pack been reported
  // at once through a callback with a null pointer, the count below would be 2 instead of 1.
  provider->GetLevelSettings(15, [&](std::shared_ptr<LevelSettings>) { ++answers; });  // pack 2 is not here yet
  world->Step(10);
  EXPECT_EQ(answers, 1);
  ASSERT_NE(level0, nullptr);
  EXPECT_EQ(level0->Level, 0);
  // These numbers come from the shipped level 0, so a change to its time, goals or visible
  // resources has to be matched here.
  EXPECT_EQ(level0->FullTime, 180);
  EXPECT_EQ(level0->GoalDefinitions.size(), 1u);
  EXPECT_EQ(level0->VisibleResourceTypes, std::vector{Game::Entities::Enums::EResourceType::Food});

  auto* icons = world->App().TryResolve<Game::UI::IUIIconLocator>();
  ASSERT_NE(icons, nullptr);
  std::shared_ptr<const Render::Sprite> food;
  // No frame is stepped between this request and the check, so the callback has to run before the
  // call returns.
  icons->GetResourceIconAsync(Game::Entities::Enums::EResourceType::Food, [&](auto sprite) { food = sprite; });
  ASSERT_NE(food, nullptr) << "the interface atlas had arrived by the menu";
  EXPECT_EQ(food->Name(), "Food");
  EXPECT_EQ(food->TextureRect().width, 48);
}

TEST_F(GameBoot, DownloadsThePackOnTheServerOnceItCanBeReached) {
  if (HasFatalFailure()) return;
  ServePacks();
  // Answers the reachability check, for which an empty body with status 200 is enough. Without it
  // the network manager would go on seeing the server as unreachable, and the pack answers
  // scripted above would not be asked for.
  world->http.Respond(Url, 200, "");
  auto& packs = world->Resolve<PackManager>();
  packs.LoadAllLevelPacks();
  bool keptAwake = false;
  EXPECT_TRUE(world->RunUntil(
      [&] {
        // Latches the flag while the download runs. The screen may sleep again by the time the
        // loop ends, so reading the flag only afterwards would miss that it had ever been set.
        keptAwake = keptAwake || world->screen.NeverSleep;
        return packs.IsLoadedAllLevelPacks();
      },
      60 * 40))
      << "the server became reachable at its next check and pack 2 downloaded";
  EXPECT_TRUE(keptAwake) << "the screen stays lit while the pack downloads";
  EXPECT_FALSE(world->screen.NeverSleep) << "and may sleep again once it is in";
  EXPECT_TRUE(packs.ContainsScene("level_15"));
  EXPECT_TRUE(fs::exists(world->persistentFolder.Path() / "Windows" / "levelpack2"));
  EXPECT_FALSE(fs::exists(world->persistentFolder.Path() / "Windows" / "levelpack3")) << "read where it is packaged";
}

TEST_F(GameBoot, TheShippedFirstLevelLoadsFromItsPackAndTheBriefingFollows) {
  if (HasFatalFailure()) return;
  using Game::Managers::GameManager::GameState;
  // The window, the pause and the state are checked without stepping a frame, so the state change
  // must take effect within this call.
  world->Manager().ChangeState(GameState::LevelLoading);
  auto& loading = world->Windows().GetWindow<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>();
  EXPECT_TRUE(loading.IsShowing());
  EXPECT_TRUE(world->Pause().IsPaused());
  EXPECT_EQ(world->Manager().GetCurrentState(), GameState::LevelLoading);
  // Waits for the loading state to end rather than for PreGameplay to begin. A switch to some
  // wrong state then fails on the next line with that state shown, instead of running into the
  // limit.
  ASSERT_TRUE(world->RunUntil([&] { return world->Manager().GetCurrentState() != GameState::LevelLoading; }, 600));
  EXPECT_EQ(world->Manager().GetCurrentState(), GameState::PreGameplay);
  EXPECT_TRUE(world->engine->Scenes().IsLoaded("level_0"));
  EXPECT_FALSE(world->Scenes().HasFailed("level_0"));
  EXPECT_TRUE(loading.IsLoadingComplete());
  EXPECT_TRUE(world->Windows().GetWindow<Game::UI::Windows::BriefingWindow::BriefingWindow>().IsShowing());
  // The pause seen during loading also holds under the briefing.
  EXPECT_TRUE(world->Pause().IsPaused());
}

// Pack 2 waits for the network: the switch to one of its levels waits with it, far beyond its bounded
// wait, and loads the level once the download is in.
TEST_F(GameBoot, ASwitchToALevelWhosePackIsOnItsWayWaitsForTheDownloadAndThenLoadsIt) {
  if (HasFatalFailure()) return;
  auto& queue = world->Resolve<Game::Managers::PackManager::IPackSceneQueue>();
  // A scene counts as queued only while its pack has been asked for and is not in yet. Being
  // absent is not enough, as level_15 shows before the request below.
  EXPECT_FALSE(queue.IsSceneQueued("level_0")) << "pack 1 is in";
  EXPECT_FALSE(queue.IsSceneQueued("level_15")) << "nobody asked for pack 2";
  auto& packs = world->Resolve<PackManager>();
  // Asking for one level queues its whole pack, so the last level of the same pack must report as
  // queued too.
  packs.TryLoadLevelPack(15);
  EXPECT_TRUE(queue.IsSceneQueued("level_15"));
  EXPECT_TRUE(queue.IsSceneQueued("level_29")) << "pack 2 holds levels 15 to 29";
  EXPECT_FALSE(queue.IsSceneQueued("level_30")) << "the tests' pack 3 is in";
  EXPECT_FALSE(queue.IsSceneQueued("level_45")) << "no pack holds it";
  EXPECT_FALSE(queue.IsSceneQueued("menu"));

  world->Scenes().SwitchScene("level_15");
  // Three times the ordinary limit leaves no doubt that the switch has outlived it. The missing
  // error line then shows that the wait was extended and not given up.
  const double start = world->Now();
  while (world->Now() < start + 3 * Game::Managers::SceneManager::CommandStateLoad::LoadWaitSeconds) world->Step();
  EXPECT_FALSE(world->Scenes().IsReady()) << "still waiting for pack 2";
  EXPECT_FALSE(world->Log->Contains(Engine::LogLevel::Error, "The level scene 'level_15' could not be loaded"));

  // The server is made reachable only now. Scripted earlier, the pack could have arrived during
  // the wait above and the test would prove nothing about outlasting the limit.
  ServePacks();
  world->http.Respond(Url, 200, "");
  // Being ready says only that the switch has ended. The two checks after it tell a loaded level
  // from a failed one.
  ASSERT_TRUE(world->RunUntil([&] { return world->Scenes().IsReady(); }, 60 * 40));
  EXPECT_TRUE(world->engine->Scenes().IsLoaded("level_15"));
  EXPECT_FALSE(world->Scenes().HasFailed("level_15"));
  // The queue is given some more time, because the scene may be ready before its pack leaves the
  // queue.
  EXPECT_TRUE(world->RunUntil([&] { return !queue.IsSceneQueued("level_15"); }, 600)) << "the pack is in";
}

TEST_F(GameBoot, ErrorsInTheMenuOpenTheirWindowsThroughTheWindowManager) {
  if (HasFatalFailure()) return;
  auto& bus = world->Bus();
  // The signal is fired with the game in the menu, where it opens a window. No frame is stepped
  // before the check, so the handler must show the window during the call.
  bus.Fire(Game::Managers::NetworkManager::Signals::NetworkErrorSignal{});
  auto& networkWindow = world->Windows().GetWindow<Game::UI::Windows::NetworkErrorWindow::NetworkErrorWindow>();
  EXPECT_TRUE(networkWindow.IsShowing());
  EXPECT_TRUE(world->Pause().IsPaused()) << "a window pauses the game";

  // Fired while the network window is still open, so the second error must get its window despite
  // the first.
  bus.Fire(Game::Managers::FreeSpaceManager::Signals::SpaceErrorSignal{});
  auto& errorWindow = world->Windows().GetWindow<Game::UI::Windows::GenericErrorWindow::GenericErrorWindow>();
  EXPECT_TRUE(errorWindow.IsShowing());
  auto& texts = world->Resolve<Game::Localization::LocalizationSystem>();
  // Compares with the localised text for the key, so the test holds when the wording changes and
  // fails when the window uses another key.
  EXPECT_EQ(errorWindow.OkLabel().GetText(), texts._("ui.window.spaceerror.ok"));
  EXPECT_EQ(errorWindow.Message().GetText(), texts._("ui.window.spaceerror.header"));
}

TEST_F(GameBoot, AnAuthoredTimeServerPortOutOfRangeNamesTheField) {
  if (HasFatalFailure()) return;
  // Calls the installer's factory directly with a hand-made configuration, because the shipped
  // content holds no bad port to boot with.
  const auto* factory = world->installers.Find("NetworkTimeManagerInstaller");
  ASSERT_NE(factory, nullptr);
  Context::InstallContext context{*world->engine, *world->contexts, world->App(), {}, nullptr, false, 0};
  try {
    (*factory)(nlohmann::json{{"TimeServerPort", 70000}}, context);
    // Reached only when the factory returns normally. Ports end at 65535, so 70000 must be
    // rejected with an exception and not cut down to 16 bits, which would silently give 4464.
    ADD_FAILURE() << "a port of 70000 was taken";
  } catch (const std::exception& e) {
    // The message has to name the field, so that whoever wrote the configuration can find the bad
    // entry.
    EXPECT_NE(std::string(e.what()).find("TimeServerPort"), std::string::npos) << e.what();
  }
}

// The menu's pictures from the Objects atlas, drawn through the renderer, which binds the atlas from
// the common bundle the first time it draws one of them.
TEST(GameBootDrawing, TheMenusAtlasPicturesAreBoundFromTheCommonBundleAndDrawn) {
  const auto& built = BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  // Declared before the world for the same reason as in the fixture: the world keeps a pointer to
  // it and must be destroyed first.
  Storage::MemoryPlayerPrefs prefs;
  FrameTest::WorldOptions options;
  options.DataFolder = built.Data().string();
  options.Prefs = &prefs;
  options.ContentDelivery = true;
  // Drawing has to be chosen before the world is built, and the fixture does not ask for it, so
  // this test makes its own world.
  options.WithDrawing = true;
  FrameTest::FrameTestWorld world(options);
  world.BootToMenu();
  // Gives the renderer frames in which to draw the pictures. Binding happens on drawing, so the
  // sprite checks below depend on these steps.
  world.Step(5);
  for (const char* name : {"House", "Tree"}) {
    auto* object = world.engine->GetWorld().FindByName(name, true);
    ASSERT_NE(object, nullptr) << name;
    auto* image = object->Get<UI::Image>();
    ASSERT_NE(image, nullptr) << name;
    // An image that still waits for its atlas holds a pending reference here. Once bound, that
    // reference is empty and GetSprite gives the real sprite.
    EXPECT_FALSE(image->AtlasSprite()) << name << " waits for no atlas";
    ASSERT_NE(image->GetSprite(), nullptr) << name;
    EXPECT_EQ(image->GetSprite()->Name(), name);
  }
  // The chained calls have no null checks of their own. They rely on the fatal checks in the loop,
  // which end the test if either object, image or sprite is missing.
  const Render::Texture* page = world.engine->GetWorld().FindByName("House", true)->Get<UI::Image>()->GetSprite()->GetTexture().get();
  const Render::Texture* treePage = world.engine->GetWorld().FindByName("Tree", true)->Get<UI::Image>()->GetSprite()->GetTexture().get();
  // The atlas's pages are bound textures (the atlas may span several pages as it grows).
  EXPECT_NE(page, nullptr);
  EXPECT_NE(treePage, nullptr);
  // Looser than the boot test without drawing: warnings pass here and only errors fail.
  for (const auto& line : world.Log->Entries()) EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Text;
}

}  // namespace
