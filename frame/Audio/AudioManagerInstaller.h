#pragma once
#include <string>

#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Audio {
class AudioSystem;
}
namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::Managers::AudioManager {

// Composes the audio playback in its scope: the interface-sound signals, the clip loader and the
// interface-sound handler (made when the scope is built), the pool of 10 players, each a copy of
// PlayablePrefab kept across scenes, the two mixer groups for AudioManager only, and AudioManager.
class AudioManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab PlayablePrefab;
    // Mixer group names of the audio system's mixer.
    std::string SoundMixer = "Sound";
    std::string MusicMixer = "Music";
    static const Engine::FieldTable<Settings>& Fields();
  };
  static constexpr int32_t PoolSize = 10;

  // `audio` and `tweens` must outlive the scope.
  AudioManagerInstaller(Settings settings, Context::InstallContext& context, ::Audio::AudioSystem& audio,
                        Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _audio(audio), _tweens(tweens) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "PlayablePrefab" {"prefab": path}, "SoundMixer", "MusicMixer" (group names).
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
  ::Audio::AudioSystem& _audio;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::Managers::AudioManager
