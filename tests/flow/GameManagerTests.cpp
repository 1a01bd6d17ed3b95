/*
 * Runs the game's state machine from boot to menu, map and gameplay, and checks the signals,
 * saves, scene switches, pauses and windows that go with each change. Most tests build a test
 * world, boot it and step frames until a state or a scene is ready; changes are then asked of the
 * manager and read back from what the world recorded. A state change and its scene are separate
 * events: the state is set at once, while the scene switch needs further frames, so several tests
 * wait for the scenes as well. The remaining tests put a pause manager, an unconstructed game
 * manager or the installers to work by themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "flow/GameManager/GameManagerInstaller.h"
#include "flow/GameManager/GameStateFactory.h"
#include "flow/GameManager/States/GameStateEntity.h"
#include "flow/GameManager/States/MenuState.h"
#include "frame/Configuration/VersionManagerInstaller.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "map/TutorialRecordManager/TutorialRecordManagerInstaller.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "rules/BoosterManager/BoosterHandler.h"
#include "services/SaveManager/ISaveStorage.h"
#include "platform/core/SceneData.h"
#include "tests/frame/EditionBootScene.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/windows/RecordingWindow.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"
#include "windows/WindowManager/WindowManagerInstaller.h"

using namespace FrameTest;
using Game::Configuration::GameBuildType;
using Game::Configuration::VersionManagerInstaller;
using Game::Managers::GameManager::GameManager;
using Game::Managers::GameManager::GameManagerInstaller;
using Game::Managers::GameManager::GamePauseManager;
using Game::Managers::GameManager::GameStateFactory;
using Game::Managers::GameManager::Signals::ApplicationPauseSignal;
using Game::Managers::GameManager::Signals::GamePauseChangedSignal;
using Game::UI::Windows::BriefingWindow::BriefingWindow;
using Game::UI::Windows::CreateProfileWindow::CreateProfileWindow;

namespace Game::Managers::GameManager::Signals {
// Lives in the signal's own namespace, where the test library finds it by argument lookup, so a
// failed comparison prints state names, the new state first.
void PrintTo(const GameStateChangedSignal& s, std::ostream* os) {
  *os << "{" << ToString(s.NewGameState) << ", " << ToString(s.OldGameState) << "}";
}
}  // namespace Game::Managers::GameManager::Signals

namespace {

// The menu comes up on the first frame of the splash screen.
FrameTestWorld::Options QuickMenu() {
  FrameTestWorld::Options options;
  options.WithSplashPictures = false;
  return options;
}

}  // namespace

TEST(GameManager, BootGoesFromEmptyThroughANestedChangeToSplashWithTwoSignalsAndTwoSaves) {
  FrameTestWorld world;
  world.Boot();
  // Booting alone starts no state; that takes the first frame.
  EXPECT_EQ(world.Manager().GetCurrentStateEntity(), nullptr);
  world.Step();  // GameManager's first frame: Empty
  // Once the time server has answered (here it fails at once, off the main thread), Empty goes on,
  // and at once through InitLoading to Splash.
  ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() != GameState::Empty; }));
  // Stops the test on an empty list, as the next lines read its first entry and start a range one
  // past the beginning.
  ASSERT_GE(world.StateChanges.size(), 1u);
  // The first entry into Empty reports Empty as the old state too, as there was no other before
  // it.
  EXPECT_EQ(world.StateChanges[0], (GameStateChangedSignal{GameState::Empty, GameState::Empty}));
  // The entry into Empty accounts for one save. The two changes after it add one each, so three
  // are expected in all.
  int savesAfterEmpty = 1;
  std::vector<GameStateChangedSignal> afterEmpty(world.StateChanges.begin() + 1, world.StateChanges.end());
  // Starting InitLoading changes to Splash before the outer change has sent its signal. The inner
  // one therefore reports first, from InitLoading to Splash; the outer one follows with its own
  // old state, Empty, but with the state current by then, which is Splash. Listeners never hear
  // InitLoading as the new state.
  EXPECT_EQ(afterEmpty, (std::vector<GameStateChangedSignal>{{GameState::Splash, GameState::InitLoading},
                                                             {GameState::Splash, GameState::Empty}}));
  EXPECT_EQ(world.Saves().SaveCount() - savesAfterEmpty, 2);
  EXPECT_EQ(world.Manager().GetCurrentState(), GameState::Splash);
  EXPECT_EQ(world.engine->TargetFrameRate(), 60);
  // Empty gave the profile its starting level and comics.
  auto* storage = world.Saves().GetActiveStorage();
  EXPECT_TRUE(storage->Has("current_lvl"));
  EXPECT_TRUE(storage->Has("current_comics"));
  EXPECT_NE(world.engine->GetWorld().FindByName("GameManager"), nullptr);
}

TEST(GameManager, TheBootWaitsInEmptyForTheFirstNetworkTimeWhileTheFramesGoOn) {
  // A name server that answers only when the test says so (or after ten seconds, which fails).
  std::mutex mutex;
  // Declared before the world together with the mutex and the flags, so they outlive it: the
  // lookup hook refers to them and may run on another thread.
  std::condition_variable changed;
  bool open = false;
  bool timedOut = false;
  FrameTestWorld world(QuickMenu());
  world.udp.SetLookupHook([&](std::string_view) {
    std::unique_lock lock(mutex);
    // The wait ends when the flag is set, and at once if it was set before. Its result is false
    // only if ten seconds pass with the flag still unset.
    timedOut = !changed.wait_for(lock, std::chrono::seconds(10), [&] { return open; });
  });
  world.Boot();
  // Were the lookup made on the main thread, these frames would stand still until the ten seconds
  // ran out, and timedOut would tell.
  world.Step(20);
  EXPECT_EQ(world.Manager().GetCurrentState(), GameState::Empty);
  EXPECT_TRUE(world.Scenes().IsReady()) << "only the time holds the boot";
  EXPECT_FALSE(world.NetworkTime()->IsReady());
  {
    // The flag is changed under the lock, so the change cannot slip in between the waiting
    // thread's look at the flag and its going to sleep.
    std::lock_guard lock(mutex);
    open = true;
  }
  changed.notify_all();
  ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::Menu; }));
  EXPECT_FALSE(timedOut) << "the lookup ran off the main thread";
  std::vector<GameStateChangedSignal> expected{{GameState::Empty, GameState::Empty},
                                               {GameState::Splash, GameState::InitLoading},
                                               {GameState::Splash, GameState::Empty},
                                               {GameState::Menu, GameState::Splash}};
  EXPECT_EQ(world.StateChanges, expected);
}

TEST(GameManager, TheWholeBootReachesTheMenuWithTheInterfaceDrawnAndLogsOnlyTheLanguageItChose) {
  FrameTestWorld::Options options;
  // The splash pictures stay at their default here, unlike in the quick boot, so this run goes the
  // longer way to the menu.
  options.WithDrawing = true;
  FrameTestWorld world(options);
  world.BootToMenu();
  std::vector<GameStateChangedSignal> expected{{GameState::Empty, GameState::Empty},
                                               {GameState::Splash, GameState::InitLoading},
                                               {GameState::Splash, GameState::Empty},
                                               {GameState::Menu, GameState::Splash}};
  EXPECT_EQ(world.StateChanges, expected);
  // The configuration names English, and the games services find no account: the three lines of a
  // healthy boot; this world packs no pictures, so the gamepad glyphs also say they have no icon source.
  ASSERT_EQ(world.Log->Entries().size(), 4u) << world.Log->Entries().back().Text;
  // With exactly four entries in the log and four different texts looked for, nothing else can
  // have been logged.
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Warning, "GamepadIconInstaller: no icon locator is bound; no gamepad glyphs are shown"));
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Info, "Select localization id: en"));
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Info, "Authenticate start"));
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Info, "Authenticate finish: False"));
  // One unload for each scene switch of the boot, the second of them being the menu's.
  EXPECT_EQ(world.UnloadFrames.size(), 2u);
  // What stays for the run: the kernel, the menu, and the application's own objects.
  auto loaded = world.engine->GetWorld().LoadedScenes();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0]->Name, "kernel");
  EXPECT_EQ(loaded[1]->Name, "menu");
  // Objects of the persistent scene belong to no loaded scene, so the switches leave them
  // standing.
  for (const char* name : {"GameManager", "AsyncManager", "GlobalCanvas"})
    EXPECT_EQ(world.engine->GetWorld().FindByName(name)->Scene(), Engine::World::PersistentScene) << name;
  EXPECT_FALSE(world.renderBackend.LastFrame().empty());
}

TEST(GameManager, ARepeatedChangeOnlyWarnsAndStartingTheEntityAgainAsksForTheSceneAgain) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  world.Manager().ChangeState(GameState::Map);
  // These values are taken after the real change to Map, so the repeated request below is measured
  // by itself.
  auto signals = world.StateChanges.size();
  int saves = world.Saves().SaveCount();
  auto* entity = world.Manager().GetCurrentStateEntity();
  // Emptied so that the warning can only come from the next call.
  world.Log->Clear();

  world.Manager().ChangeState(GameState::Map);
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Warning, "Try to set state: Map, but it's already setted."));
  EXPECT_EQ(world.StateChanges.size(), signals);
  EXPECT_EQ(world.Saves().SaveCount(), saves);
  EXPECT_EQ(world.Manager().GetCurrentStateEntity(), entity);

  // The chapter switch: the same state's Start asks for "map_0" once more; both switches run.
  world.Manager().GetCurrentStateEntity()->Start();
  // No frame has run since either request, so both switches are still to come and both unloads
  // fall after this count.
  auto unloads = world.UnloadFrames.size();
  ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady(); }));
  EXPECT_EQ(world.UnloadFrames.size() - unloads, 2u);
}

TEST(GameManager, TheFactoryMakesAFreshEntityPerStateAndRefusesValuesOutsideTheEnumeration) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  auto& factory = world.Resolve<GameStateFactory>();
  // The states run from 0 to 14, which makes 15 the first value that must be refused.
  for (int s = 0; s <= 14; ++s) {
    auto first = factory.CreateState(static_cast<GameState>(s));
    auto second = factory.CreateState(static_cast<GameState>(s));
    EXPECT_NE(first, nullptr) << s;
    // Both entities are alive at this point, so different addresses prove two objects and not one
    // whose memory was used again.
    EXPECT_NE(first.get(), second.get()) << s;
  }
  try {
    // Caught by hand rather than with the throwing macro, because the message is examined too: it
    // has to name the argument.
    factory.CreateState(static_cast<GameState>(15));
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("gameState"), std::string::npos) << e.what();
  }
  // A failed change has already set the state and leaves no entity running.
  EXPECT_THROW(world.Manager().ChangeState(static_cast<GameState>(99)), std::out_of_range);
  // The new value is stored before the factory is asked, and an exception does not take it back.
  // Code that goes on after a failed change will read 99 here.
  EXPECT_EQ(world.Manager().GetCurrentState(), static_cast<GameState>(99));
  EXPECT_EQ(world.Manager().GetCurrentStateEntity(), nullptr);
}

TEST(GamePauseManager, FiresOnEveryAssignmentAlsoWhenTheFlagDoesNotChange) {
  DI::SignalBus bus;
  bus.DeclareSignal<GamePauseChangedSignal>();
  std::vector<bool> fired;
  auto subscription =
      bus.Subscribe<GamePauseChangedSignal>([&](const GamePauseChangedSignal& s) { fired.push_back(s.Flag); });
  GamePauseManager pause(bus);
  pause.SetGamePaused(true);
  pause.SetGamePaused(true);
  pause.SetGamePaused(false);
  // The second true is sent although nothing changed, so a listener has to cope with hearing the
  // same value twice.
  EXPECT_EQ(fired, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(pause.IsPaused());
}

TEST(GameManager, HidingTheLastWindowResumesOnlyInGameplayAndEnteringGameplayAlwaysResumes) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  auto& windows = world.Windows();
  windows.Show<BriefingWindow>();
  EXPECT_TRUE(world.Pause().IsPaused());
  // This was the only open window, and the state is Menu, so the rule that resumes the game does
  // not apply.
  windows.Hide<BriefingWindow>();
  EXPECT_TRUE(windows.OpenedWindows.empty());
  EXPECT_TRUE(world.Pause().IsPaused()) << "closing the last window in Menu leaves the game paused";

  world.Manager().ChangeState(GameState::Gameplay);
  // The pause left over from the menu is what gives this check its meaning: the change of state
  // lifted it with no window being closed.
  EXPECT_FALSE(world.Pause().IsPaused());
  windows.Show<BriefingWindow>();
  EXPECT_TRUE(world.Pause().IsPaused());
  windows.Hide<BriefingWindow>();
  EXPECT_FALSE(world.Pause().IsPaused());
}

TEST(GameManager, AWindowTypeThatIsNotRegisteredIsRefusedByName) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  // A type local to this test, which no installer can have registered. Being a proper window type,
  // it compiles and is refused only at run time.
  struct NoSuchWindow final : Game::UI::Windows::RecordingWindow {};
  try {
    world.Windows().Show<NoSuchWindow>();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    std::string message = e.what();
    // Finding the word at position 0 means that the message starts with it. Whatever stands
    // between it and the type's own name is left open.
    EXPECT_EQ(message.rfind("Window ", 0), 0u) << message;
    EXPECT_NE(message.find("NoSuchWindow is not registered."), std::string::npos) << message;
  }
}

TEST(GameManager, SendingTheApplicationToTheBackgroundSignalsThenSavesAndComingBackOnlySignals) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  std::vector<std::pair<bool, int>> heard;  // flag, saves so far when heard
  // The save count is read inside the callback, and that is what proves the order: a save made
  // before the signal would show up as one more.
  auto subscription = world.Bus().Subscribe<ApplicationPauseSignal>(
      [&](const ApplicationPauseSignal& s) { heard.emplace_back(s.Flag, world.Saves().SaveCount()); });
  int saves = world.Saves().SaveCount();
  // The pause is only queued here; the next frame delivers it.
  world.Backend->QueueApplicationPause(true);
  world.Step();
  ASSERT_EQ(heard.size(), 1u);
  // The count heard is still the old one, while the next line finds one more, so the save came
  // after the signal.
  EXPECT_EQ(heard[0], std::make_pair(true, saves));
  EXPECT_EQ(world.Saves().SaveCount(), saves + 1);
  world.Backend->QueueApplicationPause(false);
  world.Step();
  ASSERT_EQ(heard.size(), 2u);
  // The one extra save belongs to the way into the background; coming back adds none, before the
  // signal or after it.
  EXPECT_EQ(heard[1], std::make_pair(false, saves + 1));
  EXPECT_EQ(world.Saves().SaveCount(), saves + 1);
}

TEST(GameManager, AManagerThatWasNeverConstructedIgnoresTheApplicationPause) {
  FrameTestWorld world;
  auto& manager = world.engine->GetWorld().Create("GameManager").Add<GameManager>(*world.engine);
  // Nothing has been handed to this manager, neither bus nor saves, so both calls must return
  // without using them.
  manager.OnApplicationPause(true);
  manager.OnApplicationPause(false);
  // A change of state, unlike the pause, is a programming error before construction and is
  // reported as one.
  EXPECT_THROW(manager.ChangeState(GameState::Menu), std::logic_error);
}

namespace {

struct BuildCase {
  GameBuildType Build;
  int MaxLevel;
  int ChapterCount;
};

}  // namespace

TEST(GameManager, TheBuildTypeFixesLevelsAndChaptersAndKeepsTheOtherAuthoredValues) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  // In order: last level, chapter count, chapter length, first and last bonus level, and the Yurn
  // bonus level. The 10 and the 2 match no edition's own numbers, so it is plain whether they were
  // replaced; only the All build keeps them.
  GameManager::GameSettings authored{10, 2, 16, 64, 68, 73};
  const BuildCase cases[] = {{GameBuildType::Dalvo, 64, 4},
                             {GameBuildType::Yurn, 78, 5},
                             {GameBuildType::Tarnu, 78, 5},
                             {GameBuildType::Bixo, 78, 5},
                             {GameBuildType::All, 10, 2}};
  for (const auto& c : cases) {
    // A separate manager for each case, so the one running the world keeps its state and settings.
    auto& manager = world.engine->GetWorld().Create("probe").Add<GameManager>(*world.engine);
    VersionManagerInstaller::GameVersion version;
    version.BuildType = c.Build;
    // The services are the running world's; only the authored settings and the build type are the
    // test's own.
    manager.Construct(world.Resolve<GameStateFactory>(), world.Bus(), world.Saves(), authored, version);
    const auto& s = manager.GetGameSettings();
    EXPECT_EQ(s.MaxLevel, c.MaxLevel) << static_cast<int>(c.Build);
    EXPECT_EQ(s.ChapterCount, c.ChapterCount) << static_cast<int>(c.Build);
    EXPECT_EQ(s.ChapterLength, 16);
    EXPECT_EQ(s.FirstBonusLevel, 64);
    EXPECT_EQ(s.LastBonusLevel, 68);
    EXPECT_EQ(s.YurnBonusLevel, 73);
  }
  auto& broken = world.engine->GetWorld().Create("probe").Add<GameManager>(*world.engine);
  VersionManagerInstaller::GameVersion version;
  // A number that no build type has; construction must fail rather than keep the authored levels.
  version.BuildType = static_cast<GameBuildType>(7);
  EXPECT_THROW(broken.Construct(world.Resolve<GameStateFactory>(), world.Bus(), world.Saves(), authored, version),
               std::out_of_range);

  // The shipped edition is Yurn: five chapters up to level 78.
  EXPECT_EQ(world.Manager().GetGameSettings().MaxLevel, 78);
  EXPECT_EQ(world.Manager().GetGameSettings().ChapterCount, 5);
  // Over a boot scene of the four-chapter edition the content's 78/5 reads as 64/4, the rest as authored.
  FrameTestWorld::Options dalvoOptions = QuickMenu();
  // The replaced boot scene decides the edition, so this world goes through the normal boot and
  // not through a hand-made Construct.
  dalvoOptions.Files.push_back(FrameTest::BootSceneOfEdition("Dalvo"));
  FrameTestWorld dalvo(dalvoOptions);
  dalvo.BootToMenu();
  const GameManager::GameSettings four = dalvo.Manager().GetGameSettings();
  EXPECT_EQ(four.MaxLevel, 64);
  EXPECT_EQ(four.ChapterCount, 4);
  // 15 and 63 come from that boot scene, where the hand-made cases above had 16 and 68; the
  // edition changes only the level and chapter counts.
  EXPECT_EQ(four.ChapterLength, 15);
  EXPECT_EQ(four.LastBonusLevel, 63);
}

TEST(GameManagerInstaller, TheAuthoredSettingsAreSeenOnlyByGameManagerAndTheTwoNamedInstallers) {
  FrameTestWorld world;
  DI::Container container;
  // The world is never booted; it only lends its engine, contexts and tweens. The bindings go into
  // a container of the test's own.
  Context::InstallContext context{*world.engine, *world.contexts, container, {}, nullptr, false, 0};
  GameManagerInstaller::Settings settings;
  settings.GameSettings = {78, 5, 16, 64, 68, 73};
  // The installer is a temporary and gone after this statement, so what it binds has to stand
  // without it.
  GameManagerInstaller(settings, context).InstallBindings(container);

  Game::UI::Windows::WindowManagerInstaller::Settings templates;
  // The chain gives one and the same empty prefab to every template named in it, enough for an
  // installer whose windows are never opened here.
  templates.LoadingLevelWindowPrefab = templates.PreGameplayWindowPrefab = templates.BriefingWindowPrefab =
      templates.PauseWindowPrefab = templates.RestartWindowPrefab = templates.ExitWindowPrefab =
          templates.ExitSimpleWindowPrefab = templates.SettingsWindowPrefab =
              templates.ErrorWindowPrefab = templates.RateWindow = templates.GenericErrorWindowPrefab =
                  templates.GenericPopupWindowPrefab = templates.WinWindowPrefab = templates.FailWindowPrefab =
                      templates.LeaderBoardPrefab = templates.DialogueWindowPrefab =
                          templates.AchievWindowPrefab = templates.AchievementPrefab =
                              templates.PromoGamesWindowPrefab = templates.ChangeProfilePrebab =
                                  templates.ProfilePrefab = templates.CreateProfilePrefab =
                                      templates.DifficultySwitchWindow = std::make_shared<Engine::PrefabData>();
  Game::UI::Windows::WindowManagerInstaller windows(templates, context, *world.tweens);
  windows.InstallBindings(container);
  // The installers read the settings while they install, so the game manager's installer has to
  // run on the container before them.
  ASSERT_TRUE(windows.AuthoredGameSettings().has_value());
  EXPECT_EQ(windows.AuthoredGameSettings()->MaxLevel, 78);
  Game::Managers::TutorialRecordManager::TutorialRecordManagerInstaller tutorials;
  tutorials.InstallBindings(container);
  ASSERT_TRUE(tutorials.AuthoredGameSettings().has_value());
  EXPECT_EQ(tutorials.AuthoredGameSettings()->ChapterCount, 5);

  // Asked for by nobody in particular, the settings are not found; the binding answers only to
  // certain asking types.
  EXPECT_EQ(container.TryResolve<GameManager::GameSettings>(), nullptr);
  EXPECT_NE((container.TryResolveFor<GameManager, GameManager::GameSettings>()), nullptr);
  // A type of this function only, so no condition can have named it.
  struct Stranger {};
  EXPECT_EQ((container.TryResolveFor<Stranger, GameManager::GameSettings>()), nullptr);
}

namespace {
// How often the window stands among the open ones: once per Show until it is hidden.
int Shows(FrameTestWorld& world, Game::UI::Windows::IWindow& window) {
  // Compared by address, so it counts this very window and not others of its type.
  const auto& open = world.Windows().OpenedWindows;
  return static_cast<int>(std::count(open.begin(), open.end(), &window));
}
}  // namespace

TEST(MenuState, TheMenuSceneTellsTheGameItIsUpAndTheFirstLaunchAsksForAProfileOnce) {
  FrameTestWorld world(QuickMenu());
  world.Boot();
  auto& common = world.Saves().GetCommonStorage();
  ASSERT_TRUE(world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::Menu; }));
  // The state is already Menu, but its scene is still loading; the flag waits for the scene.
  EXPECT_FALSE(world.Manager().FirstMenuLaunch) << "the menu's scene is not up yet";
  ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady() && world.engine->Scenes().IsLoaded("menu"); }));
  EXPECT_TRUE(world.Manager().FirstMenuLaunch);
  // Some frames more, so that a second showing of the window would have had time to happen before
  // the count.
  world.Step(5);
  auto& window = world.Windows().GetWindow<CreateProfileWindow>();
  EXPECT_TRUE(window.IsShowing());
  EXPECT_EQ(Shows(world, window), 1);
  EXPECT_TRUE(window.Params().IsDeleteDefaultProfile);
  EXPECT_TRUE(window.Params().IsHiddenClose);
  EXPECT_FALSE(common.Has("first_start_app")) << "shown as the switch ended: the key waits for a new profile";
  // Stands in for a player who has made a profile: the window's own success action is called, and
  // that writes the key.
  window.Params().Success();
  EXPECT_TRUE(common.Get("first_start_app", false));

  // Later entries of the menu find the key and ask no more.
  world.Windows().Hide(window);
  // Map and Menu follow each other without a frame between, so the wait below covers the switches
  // of both.
  world.Manager().ChangeState(GameState::Map);
  world.Manager().ChangeState(GameState::Menu);
  ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady(); }));
  world.Step(5);
  EXPECT_FALSE(window.IsShowing());
  EXPECT_EQ(Shows(world, window), 0);
}

TEST(MenuState, AMenuEnteredAfterTheOpeningShowsTheProfileWindowOnceItsSceneIsUpForBothItsChecks) {
  FrameTestWorld world(QuickMenu());
  world.Boot();
  world.Manager().FirstMenuLaunch = true;  // as after the menu button
  ASSERT_TRUE(
      world.RunUntil([&] { return world.Manager().GetCurrentState() == GameState::Menu && world.Scenes().IsReady(); }));
  // A full second of frames, enough for a later check to open the window again or for a late
  // unload to take it away.
  world.Step(30);
  auto& window = world.Windows().GetWindow<CreateProfileWindow>();
  EXPECT_EQ(Shows(world, window), 1);
  EXPECT_TRUE(window.IsShowing()) << "the switch's unload came before it";
  // Its success action records the first launch.
  world.Saves().GetCommonStorage().Set("first_start_app", false);
  window.Params().Success();
  EXPECT_TRUE(world.Saves().GetCommonStorage().Get("first_start_app", false));
}

TEST(MenuState, TheOpeningFinishingJustAsTheMenuLoadsStillShowsTheProfileWindowOnce) {
  FrameTestWorld world(QuickMenu());
  world.Boot();
  // The menu switch covers the screen, unloads, and the load completes three frames later.
  ASSERT_TRUE(world.RunUntil([&] { return world.UnloadFrames.size() == 2; }));
  // Two of the three frames go by here, which leaves exactly one in which the flag can change
  // before the load completes.
  world.Step(2);
  // Guards the timing: if the load finished sooner, the test would stop here instead of passing
  // without having met the narrow case.
  ASSERT_FALSE(world.engine->Scenes().IsLoaded("menu"));
  world.Manager().FirstMenuLaunch = true;  // between the last check and the load's callback
  world.Step();
  ASSERT_TRUE(world.engine->Scenes().IsLoaded("menu"));
  world.Step(3);
  // The end of the load and the state's regular check can both find the flag set by now, yet the
  // window may be shown only once.
  EXPECT_EQ(Shows(world, world.Windows().GetWindow<CreateProfileWindow>()), 1);
}
