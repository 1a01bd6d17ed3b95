#pragma once
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
class ISaveStorage;
}  // namespace Game::Managers::SaveManager

namespace Game::Managers::AudioManager {

// The player's four audio settings, kept in the active profile's storage. Every setter writes the
// value, saves and announces the four values with AudioSettingsUpdatedSignal, also when the value
// does not change. The settings follow the active profile: when another profile becomes active
// they are read from it again (and announced) before anything is written, so one profile's values
// never land in another's storage. Without an active profile a setter keeps the value for the run
// and announces it, but writes and saves nothing.
class AudioSettings final : public DI::IInitializable, public DI::ITickable {
 public:
  static constexpr float DefaultVolume = 80.0f;

  AudioSettings(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus);

  // Reads the active profile (on, on, 80, 80 without one) and announces it.
  void Initialize() override;
  // Notices a change of the active profile.
  void Tick() override;

  bool SoundEnabled() const { return _soundEnabled; }
  void SetSoundEnabled(bool value);
  bool MusicEnabled() const { return _musicEnabled; }
  void SetMusicEnabled(bool value);
  // 0 to 100.
  float SoundVolume() const { return _soundVolume; }
  void SetSoundVolume(float value);
  float MusicVolume() const { return _musicVolume; }
  void SetMusicVolume(float value);

 private:
  // Reads the active profile's values when it is not the one read last; true when it did.
  bool FollowActiveProfile();
  void Read(const SaveManager::ISaveStorage* storage);
  // Calls `write` on the active storage and saves, when there is one; then announces.
  template <typename Write>
  void Store(Write write);
  void Fire();

  SaveManager::ISaveManager& _saveManager;
  DI::SignalBus& _signalBus;
  bool _musicEnabled = true;
  bool _soundEnabled = true;
  float _musicVolume = DefaultVolume;
  float _soundVolume = DefaultVolume;
  const SaveManager::ISaveStorage* _readFrom = nullptr;
};

}  // namespace Game::Managers::AudioManager
