// Per-frame cost of the audio manager in a busy level (32 sounds at once) and the cost of one text
// look-up with two arguments, as the windows do when they localise.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/AudioSettings.h"
#include "frame/Audio/PlayableAudio.h"
#include "frame/Audio/PlayableAudioPool.h"
#include "frame/Audio/Signals/AudioSettingsUpdatedSignal.h"
#include "frame/GameManager/GamePauseManager.h"
#include "frame/Localization/FixedDeviceLanguage.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenSystem.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/PlayerPrefsSaveStorage.h"

namespace {

using namespace Game::Managers::AudioManager;

// One profile in memory; saving costs nothing.
class Saves final : public Game::Managers::SaveManager::ISaveManager {
 public:
  Game::Managers::SaveManager::ISaveStorage* GetActiveStorage() override { return &_player; }
  Game::Managers::SaveManager::ISaveStorage& GetCommonStorage() override { return _common; }
  void Save() override {}

 private:
  Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveStorage _common, _player;
};

// The audio manager with everything it talks to, headless, and `live` players sounding: half untimed
// and looping, half with a time limit that never runs out.
struct AudioRig {
  explicit AudioRig(int live)
      : audio(std::make_unique<Audio::NullAudio>()),
        engine(std::make_unique<Engine::Engine>()),
        tweens(engine->Log()),
        declared(Declare(bus)),
        pause(bus),
        settings(saves, bus),
        pool(10, [this]() -> PlayableAudio& {
          Engine::GameObject& object = engine->GetWorld().Create("PlayableAudio");
          auto& source = engine->GetWorld().Create("Source", &object).Add<Audio::AudioSource>(audio);
          return object.Add<PlayableAudio>(source, &bus, tweens, random);
        }),
        manager(pool, bus, pause, settings, *audio.Mixer().FindGroup("Sound"), *audio.Mixer().FindGroup("Music"),
                engine->Time()) {
    settings.Initialize();
    manager.Initialize();
    auto clip = std::make_shared<const Audio::AudioClip>("loop", 8000, 1, std::vector<float>(8000, 0.1f));
    for (int i = 0; i < live; ++i) {
      bool timed = i % 2 == 1;
      manager.Play(clip, EPlayMode::Loop, timed ? 1e9f : 0.0f, false, i % 3 ? EMixer::Sound : EMixer::Music, true);
    }
  }
  // Members go in reverse: the manager and the pool while the engine's world still stands.
  ~AudioRig() { manager.Dispose(); }

  static bool Declare(DI::SignalBus& bus) {
    bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    bus.DeclareSignal<Signals::AudioSettingsUpdatedSignal>();
    return true;
  }

  Audio::AudioSystem audio;
  std::unique_ptr<Engine::Engine> engine;
  Tween::TweenSystem tweens;
  DI::SignalBus bus;
  bool declared;
  Game::Managers::GameManager::GamePauseManager pause;
  Saves saves;
  AudioSettings settings;
  Engine::SeededRandom random;
  PlayableAudio::Pool pool;
  AudioManager manager;
};

void BM_AudioManagerTick(benchmark::State& state) {
  AudioRig rig(static_cast<int>(state.range(0)));
  for (auto _ : state) rig.manager.Tick();
  state.counters["live"] = static_cast<double>(rig.pool.NumActive());
}
BENCHMARK(BM_AudioManagerTick)->Arg(32);

// The whole audio side of a frame: the device's positions taken back, then the release sweep.
void BM_AudioFrame(benchmark::State& state) {
  AudioRig rig(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rig.audio.Update(1.0 / 60.0);
    rig.manager.Tick();
  }
}
BENCHMARK(BM_AudioFrame)->Arg(32);

void BM_TextWithTwoArguments(benchmark::State& state) {
  std::vector<Game::Localization::LocalizationAsset> assets(1);
  assets[0].Id = "en";
  for (int i = 0; i < 500; ++i) {
    assets[0].Keys.push_back("ui.window.key" + std::to_string(i));
    assets[0].Values.push_back("Some window text number " + std::to_string(i));
  }
  assets[0].Keys.push_back("ui.leaderboard.level");
  assets[0].Values.push_back("Chapter {0}, level {1}");
  Saves saves;
  DI::SignalBus bus;
  bus.DeclareSignal<Game::Localization::Signals::LocalizationChangedSignal>();
  Game::Localization::FixedDeviceLanguage language("en");
  Game::Localization::LocalizationSystem texts(assets, "en", saves, nullptr, bus, language, Engine::NullLog());
  for (auto _ : state) benchmark::DoNotOptimize(texts._("ui.leaderboard.level", {"3", "12"}));
}
BENCHMARK(BM_TextWithTwoArguments);

}  // namespace
