/*
 * Defines the key lookup and typed settings of a save table. MemorySaveStorage is an alias of
 * PlayerPrefsSaveStorage, so the same code serves the profiles and common storage of the real save
 * manager. Getters hand a fallback to Get, setters go through Set, and both sides of a setting
 * share one key constant, so they cannot drift apart.
 */
#include "services/SaveManager/MemorySaveStorage.h"

namespace Game::Managers::SaveManager {

namespace {
// These strings are the keys inside saved tables; renaming one makes values saved under the old
// name unreachable.
constexpr const char* CurrentLevelKey = "current_lvl";
constexpr const char* CurrentChapterKey = "current_chapter";
constexpr const char* CurrentComicsKey = "current_comics";
constexpr const char* TypeLevelKey = "type_level";
constexpr const char* FullscreenKey = "fullscreen";
constexpr const char* GamepadKey = "gamepad";
constexpr const char* CustomCursorKey = "custom_cursor";
constexpr const char* MusicVolumeKey = "music_volume";
constexpr const char* SoundVolumeKey = "sound_volume";
constexpr const char* MusicEnabledKey = "music";
constexpr const char* SoundEnabledKey = "sound";
constexpr const char* LocalizationAssetIdKey = "localization";
constexpr float DefaultVolume = 80.0f;
}  // namespace

// Tests presence only, so a key that holds 0 or false still counts as present.
bool MemorySaveStorage::Has(std::string_view key) const { return _data.find(key) != _data.end(); }

// Returns a pointer into _data, not a copy; null means the key is absent.
const SaveValue* MemorySaveStorage::Find(std::string_view key) const {
  auto it = _data.find(key);
  return it == _data.end() ? nullptr : &it->second;
}

// Inserts the key or replaces what it held, whatever the type of the old value.
void MemorySaveStorage::SetValue(std::string key, SaveValue value) { _data[std::move(key)] = std::move(value); }

int32_t MemorySaveStorage::GetCurrentLevel() const { return Get<int32_t>(CurrentLevelKey, 0); }
void MemorySaveStorage::SetCurrentLevel(int32_t level) { Set<int32_t>(CurrentLevelKey, level); }
void MemorySaveStorage::InitializeCurrentLevel(int32_t level) {
  // With 7 stored, initializing to 1 leaves 7; with no entry, 1 is stored.
  if (!Has(CurrentLevelKey)) SetCurrentLevel(level);
}

int32_t MemorySaveStorage::GetCurrentChapter() const { return Get<int32_t>(CurrentChapterKey, 0); }
void MemorySaveStorage::SetCurrentChapter(int32_t chapter) { Set<int32_t>(CurrentChapterKey, chapter); }
void MemorySaveStorage::InitializeCurrentChapter(int32_t chapter) {
  if (!Has(CurrentChapterKey)) SetCurrentChapter(chapter);
}

int32_t MemorySaveStorage::GetCurrentComics() const { return Get<int32_t>(CurrentComicsKey, 0); }
void MemorySaveStorage::SetCurrentComics(int32_t comics) { Set<int32_t>(CurrentComicsKey, comics); }
void MemorySaveStorage::InitializeCurrentComics() {
  // The getter already falls back to 0; storing it makes the key present in the table as well.
  if (!Has(CurrentComicsKey)) SetCurrentComics(0);
}

LevelSettingsManager::ELevelType MemorySaveStorage::GetTypeLevel() const {
  // The value type is deduced from the fallback, so it matches the enum type that SetTypeLevel
  // stores.
  return Get(TypeLevelKey, LevelSettingsManager::ELevelType::Current);
}
void MemorySaveStorage::SetTypeLevel(LevelSettingsManager::ELevelType type) { Set(TypeLevelKey, type); }

bool MemorySaveStorage::GetFullscreen() const { return Get<bool>(FullscreenKey, true); }
void MemorySaveStorage::SetFullscreen(bool flag) { Set<bool>(FullscreenKey, flag); }
bool MemorySaveStorage::GetGamepad() const { return Get<bool>(GamepadKey, false); }
void MemorySaveStorage::SetGamepad(bool flag) { Set<bool>(GamepadKey, flag); }
bool MemorySaveStorage::GetCustomCursor() const { return Get<bool>(CustomCursorKey, false); }
void MemorySaveStorage::SetCustomCursor(bool flag) { Set<bool>(CustomCursorKey, flag); }

float MemorySaveStorage::GetMusicVolume() const { return Get<float>(MusicVolumeKey, DefaultVolume); }
// Stored as given, with no clamping here.
void MemorySaveStorage::SetMusicVolume(float value) { Set<float>(MusicVolumeKey, value); }
float MemorySaveStorage::GetSoundVolume() const { return Get<float>(SoundVolumeKey, DefaultVolume); }
void MemorySaveStorage::SetSoundVolume(float value) { Set<float>(SoundVolumeKey, value); }
bool MemorySaveStorage::GetMusicEnabled() const { return Get<bool>(MusicEnabledKey, true); }
void MemorySaveStorage::SetMusicEnabled(bool value) { Set<bool>(MusicEnabledKey, value); }
bool MemorySaveStorage::GetSoundEnabled() const { return Get<bool>(SoundEnabledKey, true); }
void MemorySaveStorage::SetSoundEnabled(bool value) { Set<bool>(SoundEnabledKey, value); }
std::string MemorySaveStorage::GetLocalizationAssetId(const std::string& defaultValue) const {
  // The caller's fallback is only returned, not stored, so a later call may pass a different one.
  return Get<std::string>(LocalizationAssetIdKey, defaultValue);
}
void MemorySaveStorage::SetLocalizationAssetId(const std::string& id) { Set<std::string>(LocalizationAssetIdKey, id); }

}  // namespace Game::Managers::SaveManager
