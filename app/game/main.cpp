// The game program. In a window it runs until the player closes it; with --headless it runs without a
// window on a stepped clock, prints the game states it went through, and stops once the game has
// reached the menu (exit 0) or gives up after a bounded number of frames (exit 1). A headless run
// has one virtual pad plugged in; with the profile's gamepad on, it taps the pad in the menu.
// "--gamepad on|off", "--cursor on|off" and "--fullscreen on|off" set the active profile's settings (see
// CommandLineSettings.h). With --level N, once the menu is up, level N and its chapter become the
// active profile's current level and chapter, the map comes up and N's stand launches the level, as
// a tap on the selected stand does, whatever the profile's progress; a level that no pack on the
// device holds is refused with the list of those it holds (the window stays in the menu, a headless
// run exits 2). A headless run then taps through the loading and briefing windows, and stops once
// play has started (exit 0) or the frames run out (exit 1). With --autoplay the levels play
// themselves as the map leads from one to the next, or the one --level names (see AutoPlay.h): a
// line for each, exit 0 when every level started was won and the run ended where the map goes no
// further on this device, 1 otherwise. With --scene NAME the scene runs for
// its frames and the run exits 0 unless it failed. A headless run is offline unless --online is
// given: then it reaches the content server, and --level N of a pack still there fetches that pack
// before the level starts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/AutoPlay.h"
#include "app/game/CommandLineSettings.h"
#include "app/game/HeadlessPad.h"
#include "app/game/HeadlessReport.h"
#include "app/game/HeadlessTapper.h"
#include "flow/Tests/Utils/FirstLaunchTapper.h"
#include "flow/Tests/Utils/MapLevelStart.h"
#include "app/game/LevelCommand.h"
#include "app/game/SdlScreenDevice.h"
#include "effects/EffectsRegistration.h"
#include "flow/FSMCustom/FSMCustomRegistration.h"
#include "flow/FlowRegistration.h"
#include "frame/Audio/AudioPlatform.h"
#include "frame/FramePlatform.h"
#include "frame/FrameRegistration.h"
#include "frame/Input/PickRules.h"
#include "frame/Localization/FixedDeviceLanguage.h"
#include "frame/PlatformInstaller.h"
#include "frame/SceneManager/SceneManager.h"
#include "hud/HudRegistration.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "map/MapRegistration.h"
#include "objects/ObjectsRegistration.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/RegisterComponents.h"
#include "states/StatesRegistration.h"
#include "states/ProducersRegistration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "platform/audio/SdlAudio.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessLinkOpener.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Random.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/SignalBus.h"
#include "platform/fsm/FsmLibrary.h"
#include "platform/fsm/RegisterComponents.h"
#include "platform/gamepad/IGamepadSource.h"
#include "platform/gamepad/SdlGamepadSource.h"
#include "platform/gamepad/VirtualGamepadSource.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/FakeHttp.h"
#include "platform/net/FakeUdp.h"
#include "platform/net/HttpPolling.h"
#include "platform/net/PosixUdp.h"
#include "platform/particles/ParticleRenderPass.h"
#include "platform/particles/RegisterComponents.h"
#include "platform/physics2d/RegisterComponents.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RegisterComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlFontEngine.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlLinkOpener.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/skeleton/RegisterComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/storage/FakeDiskSpace.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "platform/storage/Files.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "platform/storage/StatvfsDiskSpace.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RegisterComponents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "rules/RulesRegistration.h"
#include "services/ServicesRegistration.h"
#include "windows/WindowManager/WindowManager.h"
#include "windows/WindowsRegistration.h"
#include "workers/WorkersRegistration.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::GameStateChangedSignal;

struct Options {
  std::string DataDir;
  bool Headless = false;
  int MaxFrames = 60 * 60;  // a minute of stepped game time
  bool FramesGiven = false;
  std::string BootScene = "boot";
  ::Game::UserSettings::CommandLineSettings Settings;
  std::optional<int> Level;  // the level to start once the menu is up (LevelCommand.h)
  bool AutoPlay = false;     // the levels play themselves (AutoPlay.h); headless only
  bool Online = false;       // a headless run reaches the content server too
};

std::string ExecutableDir(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0);
  return self.parent_path().string();
}

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") o.Headless = true;
    else if (arg == "--autoplay") o.AutoPlay = true;
    else if (arg == "--online") o.Online = true;
    else if (arg == "--data" && i + 1 < argc) o.DataDir = argv[++i];
    else if (arg == "--frames" && i + 1 < argc) {
      o.MaxFrames = std::atoi(argv[++i]);
      o.FramesGiven = true;
    }
    else if (arg == "--scene" && i + 1 < argc) o.BootScene = argv[++i];
    else if ((arg == "--gamepad" || arg == "--cursor" || arg == "--fullscreen") && i + 1 < argc &&
             ::Game::UserSettings::CommandLineSettings::ParseSwitch(argv[i + 1])) {
      auto on = ::Game::UserSettings::CommandLineSettings::ParseSwitch(argv[++i]);
      (arg == "--gamepad" ? o.Settings.Gamepad : arg == "--cursor" ? o.Settings.CustomCursor : o.Settings.Fullscreen) = on;
    }
    // --level takes a whole number; anything else is a usage error.
    else if (arg == "--level" && i + 1 < argc && ::Game::LevelCommand::ParseNumber(argv[i + 1]))
      o.Level = ::Game::LevelCommand::ParseNumber(argv[++i]);
    else {
      std::fprintf(stderr,
                   "usage: game [--headless [--autoplay] [--online]] [--level N] [--data DIR] [--frames N] [--scene NAME] "
                   "[--gamepad on|off] [--cursor on|off] [--fullscreen on|off]\n");
      return std::nullopt;
    }
  }
  if (o.AutoPlay && !o.Headless) {
    std::fprintf(stderr, "game: --autoplay runs headless only (add --headless)\n");
    return std::nullopt;
  }
  if (o.DataDir.empty()) {
    const char* env = std::getenv("HEARTHVALE_DATA_DIR");
    o.DataDir = env ? env : ExecutableDir(argv[0]) + "/../data";
  }
  return o;
}

// Everything the game runs on, in construction order; members are destroyed in reverse, so the
// scopes go before the systems they use and the engine goes last.
struct GameProgram {
  // The audio system outlives the engine: audio sources call into it until the world is gone.
  std::unique_ptr<Audio::AudioSystem> audio;
  // Particles draw their directions, speeds and lifetimes from here; it outlives the particles.
  Engine::SeededRandom particleRandom;
  std::unique_ptr<Engine::Engine> engine;
  std::unique_ptr<Gamepad::IGamepadSource> gamepads;
  std::unique_ptr<::Game::Localization::FixedDeviceLanguage> language;
  Sdl::SdlBackend* window = nullptr;
  std::unique_ptr<Render::IRenderBackend> output;
  Sdl::SdlImageDecoder decoder;
  std::unique_ptr<Sdl::SdlFontEngine> fonts;
  std::unique_ptr<Render::SpriteLibrary> sprites;
  std::unique_ptr<Render::Renderer> renderer;
  std::unique_ptr<UI::UISystem> ui;
  std::unique_ptr<Sdl::SdlScreen> screen;
  std::unique_ptr<::Game::UserSettings::IScreenDevice> screenDevice;
  // The headless run's screen, which only remembers what it was told.
  ::Game::UserSettings::NullScreenDevice* headlessScreen = nullptr;
  std::unique_ptr<Tween::TweenSystem> tweens;
  // The skeletons of the skeletal views (the common bundle is their source once the scopes are up)
  // and the graphs of the state machines.
  Skeleton::SkeletonLibrary skeletons;
  std::unique_ptr<StateMachine::FsmLibrary> fsmGraphs;
  std::unique_ptr<Animation::AnimationLibrary> animations;  // the animators' controllers and clips
  std::unique_ptr<Particles::ParticleRenderPass> particlePass;
  // Outlive the scopes: the save manager writes the profiles when its scope is disposed, and the
  // pack loaders still hold their requests and files until then.
  std::unique_ptr<Storage::IPlayerPrefs> prefs;
  std::unique_ptr<Net::IHttp> http;
  std::unique_ptr<Net::HttpPolling> httpPolling;
  std::unique_ptr<Net::IUdp> udp;
  std::unique_ptr<Storage::IDiskSpace> disk;
  std::unique_ptr<Storage::Files> persistentFiles;
  // Hands the store page to the browser; a headless run only reports it.
  std::unique_ptr<Engine::LinkOpener> links;
  std::filesystem::path scratchFolder;  // a headless run's persistent folder, removed at the end
  Context::InstallerRegistry installers;
  ::Game::Managers::InputManager::PickRules picks;
  std::unique_ptr<Context::ContextSystem> contexts;
  // The headless run's controller, on the virtual source.
  std::unique_ptr<::Game::HeadlessPad> pad;
  // Applies the command line's profile settings once the application scope is up.
  Engine::Subscription settingsHook;
  bool settingsApplied = false;
  // Starts the command line's level once the menu is up; what became of it.
  enum class LevelStart { Waiting, Started, NotOnDevice, NoProfile };
  Engine::Subscription levelHook;
  LevelStart levelStart = LevelStart::Waiting;
  // With --online, a level of a pack still on the content server waits for that pack to arrive.
  bool online = false;
  bool fetchingLevelPack = false;
  std::unique_ptr<::Game::Tests::Utils::FirstLaunchTapper> firstLaunch;
  std::unique_ptr<::Game::Tests::Utils::MapLevelStart> mapStart;
  std::vector<int> levelsOnDevice;

  explicit GameProgram(const Options& options) : online(options.Online) {
    std::unique_ptr<Audio::IAudioBackend> device;
    if (!options.Headless) {
      try {
        device = std::make_unique<Audio::SdlAudio>();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "game: no sound device (%s); running silent\n", e.what());
      }
    }
    if (!device) device = std::make_unique<Audio::NullAudio>();
    audio = std::make_unique<Audio::AudioSystem>(std::move(device));
    Engine::EngineConfig config;
    config.PackagedData = std::make_unique<Engine::FolderPackagedData>(options.DataDir);
    config.EchoLogToConsole = true;
    if (options.Headless) {
      // Stepped time: the run is as fast as the machine allows and the same on every run.
      config.Clock = std::make_unique<Engine::FakeClock>(1.0 / 60.0);
    } else {
      auto sdl = std::make_unique<Sdl::SdlBackend>(Sdl::WindowConfig{});
      window = sdl.get();
      config.Backend = std::move(sdl);
      config.Screen = window->DrawableSize();
    }
    engine = std::make_unique<Engine::Engine>(std::move(config));
    if (window)
      output = std::make_unique<Sdl::SdlRenderBackend>(*window, engine->Log());
    else
      output = std::make_unique<Render::NullRenderBackend>(engine->Screen());
    fonts = std::make_unique<Sdl::SdlFontEngine>(engine->PackagedData(), engine->Log());
    sprites = std::make_unique<Render::SpriteLibrary>(engine->PackagedData(), decoder, engine->Log());
    Render::RegisterComponents(engine->Registry(), *sprites);
    Particles::RegisterComponents(engine->Registry(), *sprites, engine->Time(), particleRandom);
    UI::RegisterComponents(engine->Registry(), *sprites);
    renderer = std::make_unique<Render::Renderer>(*engine, *output);
    particlePass = std::make_unique<Particles::ParticleRenderPass>(*renderer);
    ui = std::make_unique<UI::UISystem>(*engine, *renderer, *fonts);
    if (window) {
      screen = std::make_unique<Sdl::SdlScreen>(*window, *renderer, engine->Log());
      screenDevice = std::make_unique<::Game::UserSettings::SdlScreenDevice>(*screen);
    } else {
      auto remembering = std::make_unique<::Game::UserSettings::NullScreenDevice>();
      headlessScreen = remembering.get();
      screenDevice = std::move(remembering);
    }
    tweens = std::make_unique<Tween::TweenSystem>(engine->Log());
    tweens->Install(*engine);
    audio->Install(*engine);
    if (window) {
      try {
        gamepads = std::make_unique<Gamepad::SdlGamepadSource>();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "game: no game controllers (%s)\n", e.what());
      }
    }
    if (!gamepads) {
      auto virtualPads = std::make_unique<Gamepad::VirtualGamepadSource>();
      if (options.Headless)
        pad = std::make_unique<::Game::HeadlessPad>(*virtualPads, [this](const std::string& line) { PrintLine(line); });
      gamepads = std::move(virtualPads);
    }
    language = std::make_unique<::Game::Localization::FixedDeviceLanguage>(window ? Sdl::PreferredLanguageCode() : "");
    Physics2D::RegisterComponents(engine->Registry());
    Skeleton::RegisterComponents(engine->Registry(), skeletons, engine->Time(), engine->Log());
    fsmGraphs = std::make_unique<StateMachine::FsmLibrary>(engine->PackagedData());
    StateMachine::RegisterComponents(engine->Registry(), *fsmGraphs, engine->GetWorld());
    animations = std::make_unique<Animation::AnimationLibrary>(engine->PackagedData());
    Animation::RegisterComponents(engine->Registry(), *animations, engine->Time(), engine->Log());
    // Saves and downloads go to the user's data folder. A headless run keeps its saves in memory
    // and its downloads in a scratch folder unless a folder is named, and it is offline: every
    // request fails as if no server could be found, and the time server stays silent. With
    // --online it asks the content server (and checks the free space) as the window does; the time
    // server stays silent still, so a run does not wait on the network's clock.
    const char* prefsDir = std::getenv(Storage::FilePlayerPrefs::FolderVariable);
    const bool namedFolder = prefsDir && *prefsDir;
    std::filesystem::path dataFolder;
    if (window || namedFolder) {
      dataFolder = Storage::FilePlayerPrefs::ChooseFolder(window ? Sdl::PrefPath("Hearthvale", "Hearthvale") : std::string());
      auto filePrefs = std::make_unique<Storage::FilePlayerPrefs>(dataFolder, engine->Log());
      if (filePrefs->IsReadOnly())
        std::fprintf(stderr, "game: another copy of the game is using the saves in %s; this one plays without saving\n",
                     dataFolder.string().c_str());
      prefs = std::move(filePrefs);
    } else {
      prefs = std::make_unique<Storage::MemoryPlayerPrefs>();
      dataFolder = scratchFolder = MakeScratchFolder();
    }
    persistentFiles = std::make_unique<Storage::Files>(dataFolder, engine->Log());
    if (window || options.Online) {
      http = std::make_unique<Net::CurlHttp>();
      disk = std::make_unique<Storage::StatvfsDiskSpace>(dataFolder);
    } else {
      http = std::make_unique<Net::FakeHttp>();
      disk = std::make_unique<Storage::FakeDiskSpace>();
    }
    if (window) udp = std::make_unique<Net::PosixUdp>();
    else udp = std::make_unique<Net::FakeUdp>();
    httpPolling = std::make_unique<Net::HttpPolling>(*engine, *http);
    if (window)
      links = std::make_unique<Sdl::SdlLinkOpener>(engine->Log());
    else
      links = std::make_unique<Engine::HeadlessLinkOpener>(engine->Log(), [this](const std::string& line) { PrintLine(line); });
    // The game's subsystems, in the order of their layers.
    ::Game::RegisterServices({prefs.get(), true}, installers);
    ::Game::RegisterFrame({*engine, *tweens, decoder, picks, options.AutoPlay}, {*engine, *audio, *tweens, *language},
                          engine->Registry(), installers);
    ::Game::RegisterRules(engine->Registry(), installers);
    ::Game::RegisterWorkers(engine->Registry(), installers, picks, *tweens);
    ::Game::RegisterObjects(picks);
    ::Game::RegisterObjectTypes(engine->Registry(), installers, *tweens);
    ::Game::RegisterStates(engine->Registry());
    ::Game::RegisterProducerStates(engine->Registry(), installers, engine->Time(), engine->Builder());
    ::Game::RegisterEffects(engine->Registry(), installers, engine->Time(), *tweens);
    ::Game::RegisterHud(engine->Registry(), installers, *engine, *tweens);
    ::Game::RegisterWindows(engine->Registry(), installers, *tweens);
    ::Game::RegisterMap(engine->Registry(), installers, picks, *tweens);
    ::Game::RegisterFlow(installers);
    ::Game::FSMCustom::RegisterTutorialMachines(engine->Registry(), installers, fsmGraphs->Actions());
    installers.Register("PlatformInstaller", [this](const nlohmann::json&, Context::InstallContext&) {
      return std::make_unique<::Game::PlatformInstaller>(
          ::Game::PlatformDevices{*gamepads, http.get(), udp.get(), disk.get(), persistentFiles.get(),
                                  screenDevice.get(), renderer.get(), &decoder, &skeletons, links.get()});
    });
    contexts = std::make_unique<Context::ContextSystem>(*engine, installers);
    // Once the application scope is up, the settings from the command line go into the profile.
    if (!options.Settings.IsEmpty()) {
      ::Game::UserSettings::CommandLineSettings settings = options.Settings;
      settingsHook = engine->AddPhaseHook(Engine::FramePhase::Late, [this, settings] {
        auto* app = contexts->ApplicationContainer();
        if (!app || settingsApplied) return;
        settingsApplied = true;
        for (const auto& line : settings.Apply(*app)) PrintLine(line);
        // Once is enough: the hook leaves the frame (a hook may end itself while it runs).
        settingsHook.Unsubscribe();
      });
    }
    // The auto-play starts its levels itself.
    if (options.Level && !options.AutoPlay) {
      const int level = *options.Level;
      levelHook = engine->AddPhaseHook(Engine::FramePhase::Late, [this, level] {
        if (StartLevelFromMenu(level)) levelHook.Unsubscribe();
      });
    }
  }

  // Once the menu is shown and the scene queue idle, starts `level` through the map: the level and
  // its chapter are stored, the map comes up and the level's stand is launched; true once it has
  // decided.
  bool StartLevelFromMenu(int level) {
    auto* app = contexts->ApplicationContainer();
    if (!app) return false;
    if (mapStart) {
      mapStart->BeforeFrame();
      if (!mapStart->Done()) return false;
      if (mapStart->GetStep() == ::Game::Tests::Utils::MapLevelStart::Step::Launched) {
        levelStart = LevelStart::Started;
      } else {
        levelStart = mapStart->GetStep() == ::Game::Tests::Utils::MapLevelStart::Step::NoProfile ? LevelStart::NoProfile
                                                                                                 : LevelStart::NotOnDevice;
        std::fprintf(stderr, "game: level %d: %s\n", level, mapStart->Failure().c_str());
      }
      return true;
    }
    auto* manager = app->TryResolve<::Game::Managers::GameManager::IGameManager>();
    auto* scenes = app->TryResolve<::Game::Managers::SceneManager::SceneManager>();
    if (!manager || !scenes || manager->GetCurrentState() != GameState::Menu || !scenes->IsReady() ||
        !engine->Scenes().IsLoaded("menu"))
      return false;
    auto& saves = app->Resolve<::Game::Managers::SaveManager::ISaveManager>();
    // A fresh profile first asks for a name and a difficulty: given as a player would.
    if (!firstLaunch)
      firstLaunch = std::make_unique<::Game::Tests::Utils::FirstLaunchTapper>(
          *engine, app->Resolve<::Game::UI::Windows::WindowManager>(), saves,
          [this](const std::string& line) { PrintLine(line); });
    if (!firstLaunch->Done()) {
      firstLaunch->BeforeFrame();
      return false;
    }
    auto& packs = app->Resolve<::Game::Managers::PackManager::PackManager>();
    const auto& settings = app->Resolve<::Game::Managers::GameManager::IGameSettingsProvider>().GetGameSettings();
    levelsOnDevice = ::Game::Tests::Utils::MapLevelStart::LevelsOnDevice(packs, settings);
    const bool onDevice = std::find(levelsOnDevice.begin(), levelsOnDevice.end(), level) != levelsOnDevice.end();
    if (!saves.GetActiveStorage()) {
      levelStart = LevelStart::NoProfile;
      std::fprintf(stderr, "game: level %d: there is no active profile to play it for\n", level);
    } else if (fetchingLevelPack && packs.IsLoadingLevelPack()) {
      return false;  // the level's settings come with the pack's second file
    } else if (!onDevice && online && FetchLevelPack(*app, level)) {
      return false;
    } else if (!onDevice) {
      levelStart = LevelStart::NotOnDevice;
      std::fprintf(stderr, "game: level %d is in no level pack on this device; the levels here: %s\n", level,
                   ::Game::LevelCommand::ListLevels(levelsOnDevice).c_str());
    } else {
      PrintLine("level " + std::to_string(level) + ": starting it from its stand on the map");
      mapStart = std::make_unique<::Game::Tests::Utils::MapLevelStart>(*engine, *app, level);
      return false;
    }
    return true;
  }

  // Asks the content server for the pack of `level`, once; true while that pack is on its way.
  bool FetchLevelPack(DI::Container& app, int level) {
    using ::Game::Managers::PackManager::ECheckingPackState;
    auto& packs = app.Resolve<::Game::Managers::PackManager::PackManager>();
    if (fetchingLevelPack) return true;
    if (packs.TryLoadLevelPack(level) == ECheckingPackState::None) return false;
    fetchingLevelPack = true;
    PrintLine("level " + std::to_string(level) + ": fetching its pack from the content server");
    return true;
  }

  // A line of the run's own output, with the frame and the game time it belongs to.
  void PrintLine(const std::string& line) {
    std::printf("%s (frame %lld, %.2f s)\n", line.c_str(), static_cast<long long>(engine->Time().FrameCount()),
                engine->Time().RealtimeSinceStartup());
  }

  ~GameProgram() {
    levelHook.Unsubscribe();
    settingsHook.Unsubscribe();
    pad.reset();
    contexts.reset();
    if (tweens) tweens->Uninstall();
    httpPolling.reset();
    if (!scratchFolder.empty()) {
      persistentFiles.reset();
      std::error_code ec;
      std::filesystem::remove_all(scratchFolder, ec);
    }
  }

  static std::filesystem::path MakeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hearthvale-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder in " + pattern);
    return pattern;
  }
};

// The levels play themselves from the menu: the one --level names, started from its stand, or
// every level the map leads to, as far as it goes on this device.
int RunAutoPlay(GameProgram& game, const Options& options, bool reachedMenu) {
  if (!reachedMenu) {
    std::printf("auto-play: the game did not reach the menu\n");
    return 1;
  }
  auto& app = *game.contexts->ApplicationContainer();
  const std::vector<int> onDevice = ::Game::Tests::Utils::MapLevelStart::LevelsOnDevice(
      app.Resolve<::Game::Managers::PackManager::PackManager>(),
      app.Resolve<::Game::Managers::GameManager::IGameSettingsProvider>().GetGameSettings());
  if (options.Level && std::find(onDevice.begin(), onDevice.end(), *options.Level) == onDevice.end()) {
    std::fprintf(stderr, "game: level %d is in no level pack on this device; the levels here: %s\n", *options.Level,
                 ::Game::LevelCommand::ListLevels(onDevice).c_str());
    return 2;
  }
  if (onDevice.empty()) {
    std::printf("auto-play: there is no level on this device\n");
    return 1;
  }
  ::Game::AutoPlay autoPlay(*game.engine, *game.contexts, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  const auto start = std::chrono::steady_clock::now();
  ::Game::AutoPlay::Outcome outcome;
  if (options.Level) {
    outcome.Played = {*options.Level};
    outcome.Won = autoPlay.PlayOne(*options.Level) ? 1 : 0;
  } else {
    outcome = autoPlay.PlayThroughMap();
  }
  const size_t played = outcome.Played.size();
  const bool allWon = played > 0 && outcome.Won == static_cast<int>(played) && (options.Level || outcome.EndedAtStand);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("auto-play: won %d of %zu %s (%s) in %lld frames, %.2f s wall-clock\n", outcome.Won, played,
              played == 1 ? "level" : "levels", ::Game::LevelCommand::ListLevels(outcome.Played).c_str(),
              static_cast<long long>(game.engine->Time().FrameCount()), wall);
  return allWon ? 0 : 1;
}

int RunHeadless(GameProgram& game, const Options& options) {
  using Clock = std::chrono::steady_clock;
  auto milliseconds = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::vector<std::string> seen;
  std::optional<DI::Subscription> subscription;
  bool reachedMenu = false;
  std::optional<GameState> afterLevelLoading;  // where the level loading led
  // Wall-clock time of the boot, and of the frame in which the application scope came up (its
  // installers run and its eager services are built in that frame).
  const Clock::time_point bootStart = Clock::now();
  double scopeFrameMs = 0;
  long long scopeFrame = 0;
  for (int frame = 0; frame < options.MaxFrames && !reachedMenu; ++frame) {
    const Clock::time_point frameStart = Clock::now();
    game.engine->StepFrame();
    if (game.pad && !game.pad->IsListening())
      if (auto* app = game.contexts->ApplicationContainer()) game.pad->Listen(*app);
    if (!scopeFrame && game.contexts->ApplicationContainer()) {
      scopeFrameMs = milliseconds(Clock::now() - frameStart);
      scopeFrame = static_cast<long long>(game.engine->Time().FrameCount());
    }
    if (!subscription) {
      if (auto* app = game.contexts->ApplicationContainer()) {
        // A test scene may bring no state machine, and so no state signal.
        auto* bus = app->TryResolve<DI::SignalBus>();
        if (bus && bus->IsDeclared<GameStateChangedSignal>()) {
          subscription.emplace(bus->Subscribe<GameStateChangedSignal>([&](const GameStateChangedSignal& s) {
            std::string line = "state: " + ::Game::Managers::GameManager::ToString(s.OldGameState) + " -> " +
                               ::Game::Managers::GameManager::ToString(s.NewGameState);
            std::printf("%s (frame %lld, %.2f s)\n", line.c_str(),
                        static_cast<long long>(game.engine->Time().FrameCount()),
                        game.engine->Time().RealtimeSinceStartup());
            seen.push_back(line);
            if (s.NewGameState == GameState::Menu) reachedMenu = true;
            if (s.OldGameState == GameState::LevelLoading) afterLevelLoading = s.NewGameState;
          }));
        }
      }
    }
  }
  const double bootMs = milliseconds(Clock::now() - bootStart);
  // A few more frames so the menu's scene switch finishes behind its fade; the pad taps right and
  // confirm meanwhile.
  using Gamepad::Control;
  const std::pair<int, std::pair<Control, bool>> taps[] = {{60, {Control::DPadRight, true}},
                                                          {61, {Control::DPadRight, false}},
                                                          {62, {Control::FaceButton1, true}},
                                                          {63, {Control::FaceButton1, false}}};
  for (int i = 0; i < 120; ++i) {
    if (game.pad && reachedMenu)
      for (const auto& [at, tap] : taps)
        if (at == i) game.pad->Set(tap.first, tap.second);
    game.engine->StepFrame();
  }
  if (options.AutoPlay) return RunAutoPlay(game, options, reachedMenu);
  bool levelLoadingEnded = false;
  bool playStarted = false;
  if (options.Level && reachedMenu) {
    for (int frame = 0; frame < options.MaxFrames && game.levelStart == GameProgram::LevelStart::Waiting; ++frame)
      game.engine->StepFrame();
    if (game.levelStart == GameProgram::LevelStart::NotOnDevice) return 2;
    if (game.levelStart == GameProgram::LevelStart::Started) {
      for (int frame = 0; frame < options.MaxFrames && !afterLevelLoading; ++frame) game.engine->StepFrame();
      levelLoadingEnded = afterLevelLoading.has_value();
    }
    if (afterLevelLoading == GameState::PreGameplay) {
      // The player's taps: past the loading window, Play on the briefing, and the tap that starts play.
      auto* manager = game.contexts->ApplicationContainer()->TryResolve<::Game::Managers::GameManager::IGameManager>();
      ::Game::HeadlessTapper tapper(*game.engine, [&game](const std::string& line) { game.PrintLine(line); });
      for (int frame = 0; frame < options.MaxFrames && !playStarted; ++frame) {
        tapper.BeforeFrame();
        game.engine->StepFrame();
        playStarted = manager && manager->GetCurrentState() == GameState::Gameplay;
      }
    }
    // And a moment of the level.
    for (int i = 0; i < 120; ++i) game.engine->StepFrame();
  }
  // A scene of its own never goes to the menu: it has run once its frames have.
  const bool sceneRun = options.BootScene != Options{}.BootScene;
  if (reachedMenu || (sceneRun && game.contexts->ApplicationContainer()))
    ::Game::PrintContentReport(*game.engine, *game.contexts->ApplicationContainer());
  for (const auto& source : game.audio->Sources()) {
    if (source.Status == Audio::SourceStatus::Playing)
      std::printf("playing: %s (group %s, gain %.2f)\n", source.ClipName.c_str(), source.Group.c_str(), source.Gain);
  }
  if (const auto* screen = game.headlessScreen) {
    std::string cursor = "the system cursor";
    if (screen->CursorTexture)
      cursor = "a custom " + std::to_string(screen->CursorTexture->Width()) + "x" +
               std::to_string(screen->CursorTexture->Height()) + " cursor";
    std::printf("screen: %s, %s, %s\n", screen->FullScreen ? "full screen" : "windowed", cursor.c_str(),
                screen->NeverSleep ? "kept lit" : "sleeps as the system says");
  }
  for (const auto* text : game.engine->GetWorld().FindAll<UI::Text>())
    std::printf("text on screen: %s \"%s\"\n", text->GetGameObject().Path().c_str(), text->GetText().c_str());
  std::printf("wall-clock: boot to the menu %.1f ms; the application scope came up in frame %lld (%.2f ms)\n", bootMs,
              scopeFrame, scopeFrameMs);
  std::printf("headless run: %zu state changes in %lld frames; %s\n", seen.size(),
              static_cast<long long>(game.engine->Time().FrameCount()),
              sceneRun ? ("ran the scene " + options.BootScene).c_str()
                       : (reachedMenu ? "reached the menu" : "did not reach the menu"));
  if (options.Level) {
    if (levelLoadingEnded)
      std::printf("level %d: the loading led to %s\n", *options.Level,
                  ::Game::Managers::GameManager::ToString(*afterLevelLoading).c_str());
    else
      std::printf("level %d: the loading did not end\n", *options.Level);
    std::printf("level %d: %s\n", *options.Level, playStarted ? "play started" : "play did not start");
    return playStarted ? 0 : 1;
  }
  return reachedMenu || sceneRun ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = Parse(argc, argv);
  if (!options) return 2;
  if (!std::filesystem::exists(options->DataDir + "/index.txt")) {
    std::fprintf(stderr, "game: no packaged data at %s (run the content builder)\n", options->DataDir.c_str());
    return 2;
  }
  try {
    GameProgram game(*options);
    game.engine->Scenes().LoadSceneAsync(options->BootScene, Engine::LoadSceneMode::Single);
    if (options->Headless) return RunHeadless(game, *options);
    if (options->FramesGiven) {
      // A bounded, unpaced run of the window (the smoke test under SDL's dummy video driver).
      for (int i = 0; i < options->MaxFrames && !game.engine->IsQuitRequested(); ++i) game.engine->StepFrame();
      return 0;
    }
    game.engine->Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "game: %s\n", e.what());
    return 1;
  }
}
