#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "effects/EffectsRegistration.h"
#include "flow/FSMCustom/FSMCustomRegistration.h"
#include "flow/FlowRegistration.h"
#include "flow/GameManager/GameManager.h"
#include "flow/Tests/Utils/FirstLaunchTapper.h"
#include "frame/Audio/AudioPlatform.h"
#include "frame/Fade/FadeManager.h"
#include "frame/FramePlatform.h"
#include "frame/FrameRegistration.h"
#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/PickRules.h"
#include "frame/Localization/FixedDeviceLanguage.h"
#include "frame/PlatformInstaller.h"
#include "frame/SceneManager/SceneManager.h"
#include "frame/SceneManager/Signals/SceneUnloadSignal.h"
#include "hud/HudRegistration.h"
#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "map/MapRegistration.h"
#include "objects/ObjectsRegistration.h"
#include "states/StatesRegistration.h"
#include "states/ProducersRegistration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessLinkOpener.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Random.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/RegisterComponents.h"
#include "platform/fsm/FsmLibrary.h"
#include "platform/fsm/RegisterComponents.h"
#include "platform/gamepad/VirtualGamepadSource.h"
#include "platform/net/FakeHttp.h"
#include "platform/net/FakeUdp.h"
#include "platform/net/HttpPolling.h"
#include "platform/particles/RegisterComponents.h"
#include "platform/physics2d/RegisterComponents.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RegisterComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"
#include "platform/skeleton/RegisterComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/storage/FakeDiskSpace.h"
#include "platform/storage/Files.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/IFontEngine.h"
#include "platform/ui/RegisterComponents.h"
#include "platform/ui/UISystem.h"
#include "rules/RulesRegistration.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "services/ServicesRegistration.h"
#include "tests/frame/HeadlessTestEngine.h"
#include "tests/platform/storage/TempFolder.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/WindowManager/WindowManager.h"
#include "windows/WindowsRegistration.h"
#include "workers/WorkersRegistration.h"

namespace FrameTest {

// Any PNG becomes a white picture of the size its header gives; anything else is refused.
class FakeImageDecoder final : public Render::IImageDecoder {
 public:
  std::optional<Render::DecodedImage> Decode(std::span<const uint8_t> bytes, std::string& error) const override {
    static constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G'};
    if (bytes.size() < 24 || !std::equal(std::begin(Signature), std::end(Signature), bytes.begin())) {
      error = "not a PNG";
      return std::nullopt;
    }
    // The IHDR chunk comes first: width and height, big-endian, at bytes 16 and 20.
    auto word = [&](size_t at) {
      return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 | int(bytes[at + 3]);
    };
    const int width = word(16), height = word(20);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
      error = "not a PNG size";
      return std::nullopt;
    }
    return Render::DecodedImage{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 255)};
  }
};

// Every glyph is 8 pixels wide; lines render as one white pixel.
class FakeFontEngine final : public UI::IFontEngine {
 public:
  UI::FontMetrics Metrics(int pixelSize) override { return {pixelSize, pixelSize / 4, pixelSize + pixelSize / 4}; }
  int MeasureWidth(std::string_view utf8, int) override { return 8 * static_cast<int>(utf8.size()); }
  std::shared_ptr<const Render::Texture> RenderLine(std::string_view utf8, int) override {
    if (utf8.empty()) return nullptr;
    return std::make_shared<const Render::Texture>(1, 1);
  }
};

// The pointer a test presses; bound as the input manager unless the content binds one.
struct FakePointer final : Game::Managers::InputManager::IInputManager {
  bool Down = false;
  bool IsPointerDown() const override { return Down; }
  Engine::Vec3 GetPointerPosition() const override { return NoPointer; }
  bool IsObjectAllowed(const Engine::GameObject*) const override { return true; }
  bool IsPointerOverUI() const override { return false; }
  void SetFilters(std::vector<Engine::Handle<Engine::GameObject>>) override {}
};

using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::GameStateChangedSignal;

struct WorldOptions {
  double FrameDelta = 1.0 / 30.0;
  bool WithSplashPictures = true;
  // Lays out and draws the interface every frame through the null back end.
  bool WithDrawing = false;
  // With drawing: draw through this back end, measure texts with these fonts and read pictures with
  // this decoder instead of the null and fake ones (all must outlive the world).
  Render::IRenderBackend* DrawTo = nullptr;
  UI::IFontEngine* Fonts = nullptr;
  Render::IImageDecoder* Decoder = nullptr;
  // The input and window events from this back end (a real window's, which must outlive the world)
  // instead of the headless one the tests inject into; Backend is null then.
  Engine::IPlatformBackend* Platform = nullptr;
  // Packaged files to add or replace, path → text.
  std::vector<std::pair<std::string, std::string>> Files;
  // A packaged data folder as the content builder writes it, read instead of the content folder.
  std::string DataFolder;
  // The stored preferences the saves go to (they must outlive the world); none keeps them in memory.
  Storage::IPlayerPrefs* Prefs = nullptr;
  // The real content delivery (pack loaders, reachability and free-space checks) instead of a
  // pack manager with nothing to deliver.
  bool ContentDelivery = false;
  // The HTTP client the game asks (a real one reaching a local server; it must outlive the world)
  // instead of the offline fake.
  Net::IHttp* Http = nullptr;
};

// A headless game: the engine with a fake clock, the real content folder as packaged data (with
// changes a test asks for), the container glue and every registration, the log captured. It steps
// frames and records the state changes and scene-unload signals of the application scope.
class FrameTestWorld {
 public:
  using Options = WorldOptions;

  explicit FrameTestWorld(Options options = {}) {
    if (options.Decoder) activeDecoder = options.Decoder;
    audio = std::make_unique<Audio::AudioSystem>(std::make_unique<Audio::NullAudio>());
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    Data = data.get();
    if (options.DataFolder.empty()) LoadContent(*Data, options.WithSplashPictures);
    else AddFolder(*Data, options.DataFolder, "");
    for (auto& [path, text] : options.Files) Data->AddText(path, text);
    FrameTest::HeadlessTestEngine core(options.FrameDelta, std::move(data), options.Platform);
    Clock = core.Clock;
    Backend = core.Backend;
    Log = core.Log;
    engine = std::move(core.engine);
    tweens = std::move(core.tweens);
    sprites = std::make_unique<Render::SpriteLibrary>(engine->PackagedData(), *activeDecoder, engine->Log());
    Render::RegisterComponents(engine->Registry(), *sprites);
    UI::RegisterComponents(engine->Registry(), *sprites);
    Particles::RegisterComponents(engine->Registry(), *sprites, engine->Time(), particleRandom);
    audio->Install(*engine);
    Physics2D::RegisterComponents(engine->Registry());
    Skeleton::RegisterComponents(engine->Registry(), skeletons, engine->Time(), engine->Log());
    fsmGraphs = std::make_unique<StateMachine::FsmLibrary>(engine->PackagedData());
    StateMachine::RegisterComponents(engine->Registry(), *fsmGraphs, engine->GetWorld());
    animations = std::make_unique<Animation::AnimationLibrary>(engine->PackagedData());
    Animation::RegisterComponents(engine->Registry(), *animations, engine->Time(), engine->Log());
    // The game's registrations, in the order of their layers, as the game program calls them.
    Game::RegisterServices({options.Prefs, options.ContentDelivery}, installers);
    Game::RegisterFrame({*engine, *tweens, *activeDecoder, picks}, {*engine, *audio, *tweens, language}, engine->Registry(),
                        installers);
    Game::RegisterRules(engine->Registry(), installers);
    Game::RegisterWorkers(engine->Registry(), installers, picks, *tweens);
    Game::RegisterObjects(picks);
    Game::RegisterObjectTypes(engine->Registry(), installers, *tweens);
    Game::RegisterStates(engine->Registry());
    Game::RegisterProducerStates(engine->Registry(), installers, engine->Time(), engine->Builder());
    Game::RegisterEffects(engine->Registry(), installers, engine->Time(), *tweens);
    Game::RegisterHud(engine->Registry(), installers, *engine, *tweens);
    Game::RegisterWindows(engine->Registry(), installers, *tweens);
    Game::RegisterMap(engine->Registry(), installers, picks, *tweens);
    Game::RegisterFlow(installers);
    Game::FSMCustom::RegisterTutorialMachines(engine->Registry(), installers, fsmGraphs->Actions());
    // Offline: no request is answered unless a test scripts it, and the time server stays silent.
    persistentFiles = std::make_unique<Storage::Files>(persistentFolder.Path(), engine->Log());
    links = std::make_unique<Engine::HeadlessLinkOpener>(engine->Log());
    Net::IHttp* client = options.Http ? options.Http : &http;
    httpPolling = std::make_unique<Net::HttpPolling>(*engine, *client);
    installers.Register("PlatformInstaller", [this, client](const nlohmann::json&, Context::InstallContext&) {
      return std::make_unique<Game::PlatformInstaller>(
          Game::PlatformDevices{gamepads, client, &udp, &disk, persistentFiles.get(), &screen, renderer.get(), activeDecoder,
                                &skeletons, links.get()});
    });
    contexts = std::make_unique<Context::ContextSystem>(*engine, installers);
    if (options.WithDrawing) {
      renderer = std::make_unique<Render::Renderer>(*engine, options.DrawTo ? *options.DrawTo : renderBackend);
      ui = std::make_unique<UI::UISystem>(*engine, *renderer, options.Fonts ? *options.Fonts : fonts);
    }
  }

  ~FrameTestWorld() {
    // The scopes go first: the renderer is bound in them, as in the game program.
    contexts.reset();
    ui.reset();
    renderer.reset();
    httpPolling.reset();
    tweens.reset();
    engine.reset();
  }

  // Packaged data as the content builder writes it: scenes/, prefabs/, and packaged/ at the root.
  static void LoadContent(Engine::MemoryPackagedData& data, bool withSplashPictures) {
    namespace fs = std::filesystem;
    fs::path content = fs::path(GAME_SOURCE_DIR) / "content";
    auto add = [&data](const fs::path& from, const std::string& prefix) { AddFolder(data, from, prefix); };
    add(content / "scenes", "scenes/");
    add(content / "prefabs", "prefabs/");
    add(content / "localization", "localization/");
    add(content / "audio" / "assets", "assets/");
    add(content / "fsm", "fsm/");
    add(content / "dialogues", "dialogues/");
    if (withSplashPictures) {
      add(content / "packaged", "");
    } else {
      add(content / "packaged" / "Titles", "Titles/");
      add(content / "packaged" / "cfg", "cfg/");
    }
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine->StepFrame();
      Attach();
      // While the boot waits for the time query's thread, give that thread the processor.
      if (auto* time = NetworkTime(); time && !time->IsReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Steps until `done` holds (checked after every frame); false when it never did.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Loads the boot scene and steps until the application scope exists (GameManager starts next frame).
  void Boot() {
    engine->Scenes().LoadSceneAsync("boot", Engine::LoadSceneMode::Single);
    ASSERT_TRUE(RunUntil([this] { return contexts->ApplicationContainer() != nullptr; }, 10));
  }
  // Boots and steps until the menu is shown and the scene queue is idle; a fresh profile is then
  // named and given its difficulty as a player would, unless `passFirstLaunch` is false.
  void BootToMenu(bool passFirstLaunch = true) {
    Boot();
    ASSERT_TRUE(RunUntil([this] {
      return Manager().GetCurrentState() == GameState::Menu && Scenes().IsReady() && engine->Scenes().IsLoaded("menu");
    }));
    // A menu scene that never says it is up asks for no profile.
    if (!passFirstLaunch || !Manager().FirstMenuLaunch) return;
    // Without drawing nothing lays the interface out or routes touches to it: the steps go straight in.
    ASSERT_TRUE(Game::Tests::Utils::PassFirstLaunch(
        *engine, Windows(), Resolve<Game::Managers::SaveManager::ISaveManager>(), 60 * 60, {}, renderer != nullptr));
  }

  DI::Container& App() { return *contexts->ApplicationContainer(); }
  Game::Managers::NetworkTimeManager::NetworkTimeManager* NetworkTime() {
    auto* app = contexts->ApplicationContainer();
    return app ? app->TryResolve<Game::Managers::NetworkTimeManager::NetworkTimeManager>() : nullptr;
  }
  template <typename T>
  T& Resolve() {
    return App().Resolve<T>();
  }
  Game::Managers::GameManager::GameManager& Manager() { return Resolve<Game::Managers::GameManager::GameManager>(); }
  Game::Managers::SceneManager::SceneManager& Scenes() { return Resolve<Game::Managers::SceneManager::SceneManager>(); }
  Game::UI::Windows::WindowManager& Windows() { return Resolve<Game::UI::Windows::WindowManager>(); }
  Game::Managers::GameManager::GamePauseManager& Pause() {
    return Resolve<Game::Managers::GameManager::GamePauseManager>();
  }
  Game::Managers::SaveManager::MemorySaveManager& Saves() {
    return Resolve<Game::Managers::SaveManager::MemorySaveManager>();
  }
  DI::SignalBus& Bus() { return Resolve<DI::SignalBus>(); }
  // The fade overlay's alpha.
  float FadeAlpha() {
    auto* overlay = engine->GetWorld().FindByName("Fader(Clone)");
    return overlay ? overlay->Get<UI::CanvasGroup>()->Alpha() : -1;
  }
  int64_t Frame() const { return engine->Time().FrameCount(); }
  double Now() const { return engine->Time().RealtimeSinceStartup(); }

  Engine::FakeClock* Clock = nullptr;
  Engine::MemoryPackagedData* Data = nullptr;
  Engine::HeadlessBackend* Backend = nullptr;
  std::shared_ptr<Engine::CapturingLogSink> Log;
  std::vector<GameStateChangedSignal> StateChanges;
  std::vector<int64_t> UnloadFrames;  // frames in which SceneUnloadSignal fired

  FakeImageDecoder decoder;
  Render::IImageDecoder* activeDecoder = &decoder;
  FakePointer Pointer;
  FakeFontEngine fonts;
  Render::NullRenderBackend renderBackend;
  Context::InstallerRegistry installers;
  Game::Managers::InputManager::PickRules picks;
  // Declared before the engine: audio sources call into the audio system until the world is gone.
  std::unique_ptr<Audio::AudioSystem> audio;
  // The particles' draws, seeded: every run the same.
  Engine::SeededRandom particleRandom;
  Gamepad::VirtualGamepadSource gamepads;
  // The window's switches as the game last set them.
  Game::UserSettings::NullScreenDevice screen;
  Net::FakeHttp http;
  Net::FakeUdp udp;
  Storage::FakeDiskSpace disk;
  TempFolder persistentFolder;
  std::unique_ptr<Storage::Files> persistentFiles;
  // The links the game opened (each also logged as "link opened: " + link).
  std::unique_ptr<Engine::HeadlessLinkOpener> links;
  std::unique_ptr<Net::HttpPolling> httpPolling;
  Game::Localization::FixedDeviceLanguage language;
  // Before the engine: the skeletal views and the state machines read them.
  Skeleton::SkeletonLibrary skeletons;
  std::unique_ptr<StateMachine::FsmLibrary> fsmGraphs;
  std::unique_ptr<Animation::AnimationLibrary> animations;  // the animators' controllers and clips
  std::unique_ptr<Engine::Engine> engine;
  std::unique_ptr<Tween::TweenSystem> tweens;
  std::unique_ptr<Render::SpriteLibrary> sprites;
  std::unique_ptr<Context::ContextSystem> contexts;
  std::unique_ptr<Render::Renderer> renderer;
  std::unique_ptr<UI::UISystem> ui;

 private:
  void Attach() {
    if (_attached || !contexts->ApplicationContainer()) return;
    _attached = true;
    // The tests press this pointer; it stands in for whatever input manager the content binds.
    App().Rebind<Game::Managers::InputManager::IInputManager>().FromInstance(Pointer);
    auto& bus = Bus();
    _subscriptions.push_back(
        bus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) { StateChanges.push_back(s); }));
    _subscriptions.push_back(bus.Subscribe<Game::Managers::SceneManager::Signals::SceneUnloadSignal>(
        [this] { UnloadFrames.push_back(Frame()); }));
  }

  bool _attached = false;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace FrameTest
