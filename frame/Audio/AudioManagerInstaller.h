#pragma once
#include <cstdint>

#include "frame/Audio/AudioManagerSettings.h"
#include "platform/di/Installer.h"

namespace Audio {
class AudioSystem;
}
namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}
namespace Tween {
class TweenSystem;
}

namespace Game::Managers::AudioManager {

// Composes the audio playback in its scope: the interface-sound signals, the clip loader and the
// interface-sound handler (made when the scope is built), the pool of 10 players, each a copy of
// PlayablePrefab kept across scenes, the two mixer groups for AudioManager only, and AudioManager.
class AudioManagerInstaller final : public DI::Installer {
 public:
  using Settings = AudioManagerSettings;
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
