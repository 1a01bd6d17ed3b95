/*
 * Holds the four audio values in memory and mirrors them to the active profile's storage.
 * Initialize loads them, Tick polls for a profile switch, and a setter changes one value and
 * passes the write to Store. Listeners get the whole set from Fire, whichever value changed.
 */
#include "frame/Audio/AudioSettings.h"

#include "frame/Audio/Signals/AudioSettingsUpdatedSignal.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::AudioManager {

AudioSettings::AudioSettings(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus)
    : _saveManager(saveManager), _signalBus(signalBus) {}

void AudioSettings::Initialize() {
  Read(_saveManager.GetActiveStorage());
  Fire();
}

void AudioSettings::Tick() {
  if (FollowActiveProfile()) Fire();
}

bool AudioSettings::FollowActiveProfile() {
  const SaveManager::ISaveStorage* active = _saveManager.GetActiveStorage();
  // Compares addresses only: a switch is noticed when the manager returns a different storage
  // object, not when values inside the same one change.
  if (active == _readFrom) return false;
  // With no profile left the values stay as they were: there is nothing to read them from.
  if (active) Read(active);
  // Null is recorded too, so a return to the same profile later counts as a change and its values
  // are read again.
  _readFrom = active;
  return active != nullptr;
}

void AudioSettings::Read(const SaveManager::ISaveStorage* storage) {
  _readFrom = storage;
  if (!storage) {
    _soundEnabled = true;
    _musicEnabled = true;
    _soundVolume = DefaultVolume;
    _musicVolume = DefaultVolume;
    return;
  }
  _soundEnabled = storage->GetSoundEnabled();
  _musicEnabled = storage->GetMusicEnabled();
  _soundVolume = storage->GetSoundVolume();
  _musicVolume = storage->GetMusicVolume();
}

template <typename Write>
void AudioSettings::Store(Write write) {
  if (SaveManager::ISaveStorage* storage = _saveManager.GetActiveStorage()) {
    write(*storage);
    _saveManager.Save();
  }
  Fire();
}

void AudioSettings::SetSoundEnabled(bool value) {
  // Catches up with a profile switch that Tick has not seen yet; otherwise Store would announce
  // the old profile's other three values. The result can be ignored because Store fires in either
  // case.
  FollowActiveProfile();
  _soundEnabled = value;
  Store([value](SaveManager::ISaveStorage& s) { s.SetSoundEnabled(value); });
}

void AudioSettings::SetMusicEnabled(bool value) {
  FollowActiveProfile();
  _musicEnabled = value;
  Store([value](SaveManager::ISaveStorage& s) { s.SetMusicEnabled(value); });
}

void AudioSettings::SetSoundVolume(float value) {
  FollowActiveProfile();
  _soundVolume = value;
  Store([value](SaveManager::ISaveStorage& s) { s.SetSoundVolume(value); });
}

void AudioSettings::SetMusicVolume(float value) {
  FollowActiveProfile();
  _musicVolume = value;
  Store([value](SaveManager::ISaveStorage& s) { s.SetMusicVolume(value); });
}

void AudioSettings::Fire() {
  _signalBus.Fire(Signals::AudioSettingsUpdatedSignal{_soundEnabled, _musicEnabled, _soundVolume, _musicVolume});
}

}  // namespace Game::Managers::AudioManager
