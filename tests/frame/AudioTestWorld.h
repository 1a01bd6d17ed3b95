#pragma once
#include "tests/frame/HeadlessTestEngine.h"
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/AudioPlatform.h"
#include "frame/Audio/AudioRegistration.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/Audio/PlayableAudio.h"
#include "frame/Audio/PlayableAudioPool.h"
#include "frame/GameManager/GamePauseManager.h"
#include "frame/Localization/FixedDeviceLanguage.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Random.h"
#include "platform/core/SceneSystem.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/tween/TweenSystem.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/PlayerPrefsSaveStorage.h"

namespace AudioTest {

using Game::Managers::AudioManager::IAudioLoader;

// A loader whose answers the test gives, one request at a time.
class FakeAudioLoader final : public IAudioLoader {
 public:
  // The callback waits here until the test answers it, so a test decides in which order and in
  // which frame clips arrive.
  struct Request {
    std::string Name;
    ClipCallback Callback;
  };
  void LoadAudioClipAsync(std::string clipName, ClipCallback callback) override {
    Requests.push_back({std::move(clipName), std::move(callback)});
  }
  void LoadResourcesAudioClipAsync(Game::Entities::Enums::EResourceType, ClipCallback callback) override {
    // The resource type is not kept: all pickup requests share the name "resource" and are
    // answered oldest first.
    Requests.push_back({"resource", std::move(callback)});
  }
  // Answers the oldest open request for `name`; false when there is none.
  bool Complete(const std::string& name, std::shared_ptr<const Audio::AudioClip> clip) {
    for (auto it = Requests.begin(); it != Requests.end(); ++it) {
      if (it->Name != name) continue;
      // The callback is moved out and its entry erased before the call, because the callback may
      // request another clip. That would append to the queue and invalidate the iterator.
      auto callback = std::move(it->Callback);
      Requests.erase(it);
      callback(std::move(clip));
      return true;
    }
    return false;
  }
  // Open requests in the order they were made, with a name listed twice if it was asked for twice.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& r : Requests) out.push_back(r.Name);
    return out;
  }
  std::deque<Request> Requests;
};

inline std::shared_ptr<const Audio::AudioClip> Clip(std::string name, double seconds, float value = 0.5f) {
  const int rate = 1000;
  return std::make_shared<const Audio::AudioClip>(std::move(name), rate, 1,
                                                  std::vector<float>(static_cast<size_t>(seconds * rate + 0.5), value));
}

// Profiles the test switches between (or removes), counting the saves.
class TestSaves final : public Game::Managers::SaveManager::ISaveManager {
 public:
  using Storage = Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveStorage;
  // Null stands for no active profile; tests set Active to null to reach that state.
  Game::Managers::SaveManager::ISaveStorage* GetActiveStorage() override { return Active; }
  Game::Managers::SaveManager::ISaveStorage& GetCommonStorage() override { return Common; }
  void Save() override { ++Saves; }
  Storage Common, Player, Other;
  // Points into this same object, so a copy would still refer to the original's Player.
  Game::Managers::SaveManager::ISaveStorage* Active = &Player;
  int Saves = 0;
};

// What the game composition gives the audio installers in these tests: the signal bus, the save
// stand-in, the state and pause signals with the pause manager, and a seeded IRandom.
class GameStandInInstaller final : public DI::Installer {
 public:
  GameStandInInstaller(uint64_t seed, TestSaves& saves) : _seed(seed), _saves(saves) {}
  void InstallBindings(DI::Container& c) override {
    // The bus comes first because the next line resolves it. The signals are declared here so that
    // services installed later can subscribe to them.
    DI::SignalBusInstaller::Install(c);
    auto& bus = c.Resolve<DI::SignalBus>();
    bus.DeclareSignal<Game::Managers::GameManager::Signals::GameStateChangedSignal>();
    bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    // Bound as an existing instance, so the services write into the very storages the test
    // inspects.
    c.Bind<Game::Managers::SaveManager::ISaveManager>().FromInstance(_saves);
    c.Bind<Game::Managers::GameManager::GamePauseManager>()
        .FromMethod([](DI::Resolver& r) {
          return std::make_unique<Game::Managers::GameManager::GamePauseManager>(r.Resolve<DI::SignalBus>());
        })
        .AsSingle();
    // A fixed seed makes random choices repeat from run to run; a test can pass another seed
    // through the options.
    c.BindInterfacesTo<Engine::SeededRandom, Engine::IRandom>().FromValue(Engine::SeededRandom(_seed)).AsSingle();
  }

 private:
  uint64_t _seed;
  // A reference to the world's saves, which have to outlive the installer and the container built
  // from it.
  TestSaves& _saves;
};

inline std::string MusicInstaller(bool enabled = true) {
  return std::string(R"({"type": "MusicManagerInstaller", "settings": {"Settings": {"Enabled": )") +
         (enabled ? "true" : "false") +
         R"(, "GameplayMusic": ["Music/Gameplay1", "Music/Gameplay2"], "MenuMusic": "Music/Menu",
             "ComicsMusic": "Music/Comics", "VictoryMusic": "Music/Victory"}}})";
}
// A comma-separated list without the surrounding brackets, which the world's constructor adds. A
// replacement given through the options has to keep that form.
inline std::string DefaultInstallers() {
  return R"("AudioSettingsInstaller",
    {"type": "AudioManagerInstaller", "settings": {"PlayablePrefab": {"prefab": "prefabs/PlayableAudio.json"},
                                                  "SoundMixer": "Sound", "MusicMixer": "Music"}},
    )" + MusicInstaller() + R"(,
    {"type": "LocalizationSystemInstaller", "settings": {
      "LocalizationAssets": ["localization/en.json", "localization/de.json", "localization/ru.json"],
      "DefaultId": "en"}})";
}

// Stands outside AudioTestWorld because a nested struct's default member initializers cannot be
// used in a default argument of the enclosing class, as the constructor's "options = {}" does.
struct AudioTestOptions {
  // Seconds of game time per stepped frame. Frame counts in the tests are worked out from 0.1, so
  // a change here shifts them all.
  double FrameDelta = 0.1;
  std::string DeviceLanguage = "en";
  bool FakeLoader = false;  // the test answers the clip loads itself
  uint64_t Seed = 7;
  // The application scope's installers after the game stand-in, as authored JSON.
  std::string Installers = DefaultInstallers();
  std::vector<std::pair<std::string, std::string>> Files;  // packaged files to add, path → text
};

// A headless run of the audio and text services: the engine with a fake clock, the real content
// (player template, generated clips, text tables) as packaged data, the headless audio device, the
// tweens and the container glue, with the application scope made of the authored installers.
class AudioTestWorld {
 public:
  using Options = AudioTestOptions;
  static std::string MusicInstaller(bool enabled = true) { return AudioTest::MusicInstaller(enabled); }

  explicit AudioTestWorld(Options options = {}) : DeviceLanguage(options.DeviceLanguage) {
    auto device = std::make_unique<Audio::NullAudio>();
    // The raw pointer is taken before ownership moves to the audio system; the device stays at the
    // same address, so tests can go on asking it. Data is handled the same way below.
    Device = device.get();
    AudioSystem = std::make_unique<Audio::AudioSystem>(std::move(device));
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    Data = data.get();
    LoadContent(*Data);
    for (auto& [path, text] : options.Files) Data->AddText(path, text);
    // A local helper that ends with the constructor, so the engine, the tweens and the log are
    // moved or copied out of it into members.
    FrameTest::HeadlessTestEngine core(options.FrameDelta, std::move(data));
    Clock = core.Clock;
    Log = core.Log;
    engine = std::move(core.engine);
    tweens = std::move(core.tweens);
    AudioSystem->Install(*engine);
    // Registers the component and installer types by name, which has to happen before a scene that
    // uses those names is loaded.
    Game::RegisterAudioAndTexts(Game::AudioPlatform{*engine, *AudioSystem, *tweens, DeviceLanguage},
                                engine->Registry(), installers);
    const uint64_t seed = options.Seed;
    // The factories below run when the scene loads, long after the constructor's locals are gone,
    // so they capture pointers to members and a copy of the seed.
    auto* saves = &Saves;
    installers.Register("GameStandInInstaller", [seed, saves](const nlohmann::json&, Context::InstallContext&) {
      return std::make_unique<GameStandInInstaller>(seed, *saves);
    });
    auto* fake = &Loader;
    installers.Register("FakeLoaderInstaller", [fake](const nlohmann::json&, Context::InstallContext&) {
      struct Rebind final : DI::Installer {
        FakeAudioLoader* Fake;
        explicit Rebind(FakeAudioLoader* f) : Fake(f) {}
        // Replaces the loader binding made by the audio installers with the test's own object,
        // which the world owns.
        void InstallBindings(DI::Container& c) override { c.Rebind<IAudioLoader>().FromInstance(*Fake); }
      };
      return std::make_unique<Rebind>(fake);
    });
    contexts = std::make_unique<Context::ContextSystem>(*engine, installers);
    std::string list = "\"GameStandInInstaller\"";
    if (!options.Installers.empty()) list += ", " + options.Installers;
    if (options.FakeLoader) list += ", \"FakeLoaderInstaller\"";
    // The scene named "app" is read from this path. The text can still be added because Data
    // points at the packaged data the engine now owns.
    Data->AddText("scenes/app.json",
                  R"({"format": 1, "context": {"scope": "application", "installers": [)" + list + "]}}");
  }

  ~AudioTestWorld() {
    // The scope goes first, as its services use the tweens, the engine and the audio system. The
    // audio system goes last, after the engine it was installed into.
    contexts.reset();
    tweens.reset();
    engine.reset();
    AudioSystem.reset();
  }

  // Packaged data as the content builder writes it: prefabs/, localization/ and the clips.
  static void LoadContent(Engine::MemoryPackagedData& data) {
    namespace fs = std::filesystem;
    // Reads from the source tree at run time, so the tests see the current content files without a
    // packaging step.
    fs::path content = fs::path(GAME_SOURCE_DIR) / "content";
    auto add = [&data](const fs::path& from, const std::string& prefix) { FrameTest::AddFolder(data, from, prefix); };
    add(content / "prefabs", "prefabs/");
    add(content / "localization", "localization/");
    // The folder audio/assets becomes the prefix assets/, which gives paths such as
    // assets/audio/content/other/buttonclick.wav, the form the loader asks for.
    add(content / "audio" / "assets", "assets/");
  }

  // Loads the application scope; false (with the reason logged by gtest) when the load failed.
  bool Start() {
    auto op = engine->Scenes().LoadSceneAsync("app", Engine::LoadSceneMode::Single);
    // Loading takes a few frames. The limit of five turns a load that never finishes into a failed
    // check instead of an endless loop.
    for (int i = 0; i < 5 && !op->IsDone(); ++i) engine->StepFrame();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns bool.
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->HasError()) << op->Error();
    return op->IsDone() && !op->HasError() && contexts->ApplicationContainer();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->StepFrame();
  }

  // Dereferences the application container, which exists after a successful Start and until the
  // scope is disposed.
  DI::Container& App() { return *contexts->ApplicationContainer(); }
  template <typename T>
  T& Resolve() {
    return App().Resolve<T>();
  }
  DI::SignalBus& Bus() { return Resolve<DI::SignalBus>(); }
  Game::Managers::AudioManager::AudioManager& Manager() { return Resolve<Game::Managers::AudioManager::AudioManager>(); }
  Game::Managers::AudioManager::PlayableAudio::Pool& Pool() {
    return Resolve<Game::Managers::AudioManager::PlayableAudio::Pool>();
  }
  void SetPaused(bool paused) { Resolve<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(paused); }
  void ChangeState(Game::Managers::GameManager::GameState from, Game::Managers::GameManager::GameState to) {
    // The signal takes the new state first, the reverse of this function's parameters.
    Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{to, from});
  }
  // The mixer parameter's value in decibels.
  float Decibels(const char* parameter) {
    // An impossible level as the starting value: if the mixer does not write to it, the caller's
    // comparison fails instead of passing by chance.
    float db = 1234;
    AudioSystem->Mixer().GetFloat(parameter, db);
    return db;
  }
  // What the headless device plays or holds paused.
  std::vector<Audio::NullAudio::Voice> Heard() const { return Device->Voices(); }

  Game::Localization::FixedDeviceLanguage DeviceLanguage;
  TestSaves Saves;
  FakeAudioLoader Loader;
  // Not owned: the device belongs to AudioSystem, so the pointer is valid as long as that is.
  Audio::NullAudio* Device = nullptr;
  std::unique_ptr<Audio::AudioSystem> AudioSystem;
  Engine::FakeClock* Clock = nullptr;
  Engine::MemoryPackagedData* Data = nullptr;
  std::unique_ptr<Engine::Engine> engine;
  std::shared_ptr<Engine::CapturingLogSink> Log;
  std::unique_ptr<Tween::TweenSystem> tweens;
  // Declared before contexts, which is built on it, so the registry is still there while the
  // contexts are torn down.
  Context::InstallerRegistry installers;
  std::unique_ptr<Context::ContextSystem> contexts;
};

}  // namespace AudioTest
