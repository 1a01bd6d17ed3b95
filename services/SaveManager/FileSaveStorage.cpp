/*
 * Keeps one save table in memory and gives it typed accessors. A getter takes its text key,
 * usually from an overridable key operation, looks the entry up with Find and turns it into the
 * wanted type, falling back to a default when nothing fits. Setters go the other way and end in
 * SetValue, which stores the value and raises the table's counter. Records and record arrays are
 * checked against their class name before they are handed out, while the lives state and the
 * opened chest list have conversions of their own. Nothing here reads or writes a file.
 */
#include "services/SaveManager/FileSaveStorage.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "services/SaveManager/SaveClasses.h"

namespace Game::Managers::SaveManager {

namespace {

using GameManager::EGameDifficulty;
using GameManager::GameState;
using LevelSettingsManager::ELevelType;

constexpr float DefaultVolume = 80.0f;
// The lives state passes through this class as a plain int32_t, so the enumeration's class name
// has to be supplied separately when the value is wrapped or read.
constexpr std::string_view LifesStateClass = SaveClasses::LifesManagerEState;

// Fills a per-level key pattern: "level_fail_count_{0}" with level 12 gives "level_fail_count_12".
// The pattern comes from a virtual call, so fmt::runtime is needed to skip the compile-time format
// check; a malformed pattern throws fmt::format_error instead.
std::string ForLevel(const std::string& pattern, int32_t level) { return fmt::format(fmt::runtime(pattern), level); }

}  // namespace

// Counting goes on from the given version, so a table read back with version 41 has 42 after its
// first change.
FileSaveStorage::FileSaveStorage(Table data, int32_t version) : _data(std::move(data)), _version(version) {}

std::string_view FileSaveStorage::StorageClassName() const { return SaveClasses::FileSaveStorage; }

// An entry that holds null or a value of the wrong kind still counts as present. The Initialize
// operations therefore leave it alone, even though its getter may answer with a default.
bool FileSaveStorage::Has(std::string_view key) const { return _data.find(key) != _data.end(); }

// The pointer refers into the map itself: adding other keys keeps it valid, but SetValue on the
// same key changes the value behind it. The map's transparent comparison allows the lookup without
// building a std::string.
const SaveValue* FileSaveStorage::Find(std::string_view key) const {
  auto it = _data.find(key);
  return it == _data.end() ? nullptr : &it->second;
}

// The one place in this class that changes the table after construction. The counter goes up on
// each call, even when the new value equals the old one.
void FileSaveStorage::SetValue(std::string key, SaveValue value) {
  _data.insert_or_assign(std::move(key), std::move(value));
  ++_version;
}

// Null is tested first so that an entry deliberately stored as null stays null instead of turning
// into a new record; callers must be ready for that. An entry of another class is treated like a
// missing one. A new record is not in the table, so changes to it are lost unless it is passed to
// the matching setter.
SaveRecord FileSaveStorage::GetOrNewRecord(const std::string& key, std::string_view className) const {
  const SaveValue* value = Find(key);
  if (value && Codec::Nrbf::IsNull(*value)) return nullptr;
  if (value && SaveGraph::IsRecord(*value, className)) return std::get<SaveRecord>(*value);
  return SaveGraph::MakeRecord(className);
}

// Unlike GetOrNewRecord, a missing entry, a stored null and a record of another class all give the
// same answer, null.
SaveRecord FileSaveStorage::GetRecordOrNone(const std::string& key, std::string_view className) const {
  const SaveValue* value = Find(key);
  if (value && SaveGraph::IsRecord(*value, className)) return std::get<SaveRecord>(*value);
  return nullptr;
}

// An array whose element class differs from `elementClass` gives null, just as a missing entry
// does.
SaveRecordArray FileSaveStorage::GetRecordArray(const std::string& key, std::string_view elementClass) const {
  const SaveValue* value = Find(key);
  if (value && SaveGraph::IsRecordArray(*value, elementClass)) return std::get<SaveRecordArray>(*value);
  return nullptr;
}

// --- progress ---

int32_t FileSaveStorage::GetCurrentLevel() const { return Get<int32_t>(GetCurrentLevelKey(), 0); }
void FileSaveStorage::SetCurrentLevel(int32_t level) { Set(GetCurrentLevelKey(), level); }
// The test is for presence, not for value: a stored level 0 is kept and the table's counter does
// not move.
void FileSaveStorage::InitializeCurrentLevel(int32_t level) {
  if (!Has(GetCurrentLevelKey())) SetCurrentLevel(level);
}
int32_t FileSaveStorage::GetCurrentChapter() const { return Get<int32_t>(GetCurrentChapterKey(), 0); }
void FileSaveStorage::SetCurrentChapter(int32_t chapter) { Set(GetCurrentChapterKey(), chapter); }
void FileSaveStorage::InitializeCurrentChapter(int32_t chapter) {
  if (!Has(GetCurrentChapterKey())) SetCurrentChapter(chapter);
}
int32_t FileSaveStorage::GetCurrentComics() const { return Get<int32_t>(GetCurrentComicsKey(), 0); }
void FileSaveStorage::SetCurrentComics(int32_t comics) { Set(GetCurrentComicsKey(), comics); }
// The getter already answers 0 for a missing entry, so what this adds is the entry itself, which
// Has then reports.
void FileSaveStorage::InitializeCurrentComics() {
  if (!Has(GetCurrentComicsKey())) SetCurrentComics(0);
}

SaveRecord FileSaveStorage::GetRateManagerSettings() const {
  return GetOrNewRecord(GetRateManagerSettingsKey(), SaveClasses::RateManagerSettings);
}
void FileSaveStorage::SetRateManagerSettings(SaveRecord settings) {
  Set(GetRateManagerSettingsKey(), std::move(settings));
}
int32_t FileSaveStorage::GetRandomLevel() const { return Get<int32_t>(GetRandomLevelKey(), 0); }
void FileSaveStorage::SetRandomLevel(int32_t level) { Set(GetRandomLevelKey(), level); }
ELevelType FileSaveStorage::GetTypeLevel() const { return Get(GetTypeLevelKey(), ELevelType::Current); }
void FileSaveStorage::SetTypeLevel(ELevelType type) { Set(GetTypeLevelKey(), type); }
EGameDifficulty FileSaveStorage::GetGameDifficulty() const {
  return Get(GameDifficultyKey, EGameDifficulty::Challenge);
}
void FileSaveStorage::SetGameDifficulty(EGameDifficulty difficulty) {
  // The fixed key is a string_view, which does not convert to std::string implicitly, hence the
  // explicit copy.
  Set(std::string(GameDifficultyKey), difficulty);
}
// Reads the old count and stores it plus one under the level's own key. The first failure of level
// 7 finds no entry, reads 0 and stores 1 under "level_fail_count_7".
void FileSaveStorage::IncreaseFailLevelCount(int32_t level) {
  Set(ForLevel(GetFailLevelCountKey(), level), GetFailLevelCount(level) + 1);
}
int32_t FileSaveStorage::GetFailLevelCount(int32_t level) const {
  return Get<int32_t>(ForLevel(GetFailLevelCountKey(), level), 0);
}

// --- audio and language ---

float FileSaveStorage::GetMusicVolume() const { return Get<float>(GetMusicVolumeKey(), DefaultVolume); }
void FileSaveStorage::SetMusicVolume(float value) { Set(GetMusicVolumeKey(), value); }
float FileSaveStorage::GetSoundVolume() const { return Get<float>(GetSoundVolumeKey(), DefaultVolume); }
void FileSaveStorage::SetSoundVolume(float value) { Set(GetSoundVolumeKey(), value); }
bool FileSaveStorage::GetMusicEnabled() const { return Get<bool>(GetMusicEnabledKey(), true); }
void FileSaveStorage::SetMusicEnabled(bool value) { Set(GetMusicEnabledKey(), value); }
bool FileSaveStorage::GetSoundEnabled() const { return Get<bool>(GetSoundEnabledKey(), true); }
void FileSaveStorage::SetSoundEnabled(bool value) { Set(GetSoundEnabledKey(), value); }
std::string FileSaveStorage::GetLocalizationAssetId(const std::string& defaultValue) const {
  return Get<std::string>(GetLocalizationAssetIdKey(), defaultValue);
}
void FileSaveStorage::SetLocalizationAssetId(const std::string& id) { Set(GetLocalizationAssetIdKey(), id); }

// --- lives ---

double FileSaveStorage::GetLastPlayingTime() const { return Get<double>(GetLastPlayingTimeKey(), 0.0); }
void FileSaveStorage::SetLastPlayingTime(double value) { Set(GetLastPlayingTimeKey(), value); }
void FileSaveStorage::InitializeLastPlayingTime(double value) {
  if (!Has(GetLastPlayingTimeKey())) SetLastPlayingTime(value);
}
int32_t FileSaveStorage::GetLastLifeCount() const { return Get<int32_t>(GetLastLifeCountKey(), 0); }
void FileSaveStorage::SetLastLifeCount(int32_t value) { Set(GetLastLifeCountKey(), value); }
void FileSaveStorage::InitializeLastLifeCount(int32_t value) {
  if (!Has(GetLastLifeCountKey())) SetLastLifeCount(value);
}
// Reads the entry as a value of the lives enumeration instead of going through Get<int32_t>. A
// missing entry and one that is not of that enumeration both give 0, the number of Full.
int32_t FileSaveStorage::GetStateLifeManager() const {
  const SaveValue* value = Find(GetStateLifeManagerKey());
  if (!value) return 0;
  return SaveGraph::ReadEnum(*value, LifesStateClass).value_or(0);
}
// Wraps the number in its enumeration class, which is what the getter looks for; the generic Set
// would see only an int32_t. The number is not checked against the known states.
void FileSaveStorage::SetStateLifeManager(int32_t value) {
  SetValue(GetStateLifeManagerKey(), SaveGraph::MakeEnum(LifesStateClass, value));
}
void FileSaveStorage::InitializeStateLifeManager(int32_t value) {
  if (!Has(GetStateLifeManagerKey())) SetStateLifeManager(value);
}
GameState FileSaveStorage::GetLastGameState() const { return Get(GetLastGameStateKey(), GameState::Empty); }
void FileSaveStorage::SetLastGameState(GameState value) { Set(GetLastGameStateKey(), value); }
void FileSaveStorage::InitializeLastGameState(GameState value) {
  if (!Has(GetLastGameStateKey())) SetLastGameState(value);
}

// --- powers, coins, packs, stars ---

SaveRecordArray FileSaveStorage::GetBoostersSettings() const {
  return GetRecordArray(GetBoostersSettingsKey(), SaveClasses::BoosterPlayerSettings);
}
void FileSaveStorage::SetBoostersSettings(SaveRecordArray value) { Set(GetBoostersSettingsKey(), std::move(value)); }
// The caller supplies the fallback, so the starting amount of coins is decided outside the
// storage, and reading it does not store it.
int32_t FileSaveStorage::GetCoinCount(int32_t defaultValue) const {
  return Get<int32_t>(GetCoinCountKey(), defaultValue);
}
void FileSaveStorage::SetCoinCount(int32_t value) { Set(GetCoinCountKey(), value); }
SaveRecordArray FileSaveStorage::GetBonusesSettings() const {
  return GetRecordArray(GetBonusesSettingsKey(), SaveClasses::BonusPlayerSettings);
}
void FileSaveStorage::SetBonusesSettings(SaveRecordArray value) { Set(GetBonusesSettingsKey(), std::move(value)); }
// A player without pack data gets null here, not an empty record as from the other single-record
// getters, so the caller must check before using it.
SaveRecord FileSaveStorage::GetPackCollectorSettings() const {
  return GetRecordOrNone(GetPackCollectorSettingsKey(), SaveClasses::LevelPacksCollectorSettings);
}
void FileSaveStorage::SetPackCollectorSettings(SaveRecord value) {
  Set(GetPackCollectorSettingsKey(), std::move(value));
}
bool FileSaveStorage::GetFirstEvent() const { return Get<bool>(GetFirstEventKey(), false); }
// Takes no argument because the flag goes one way: this accessor pair offers no means to set it
// back to false.
void FileSaveStorage::SetFirstEvent() { Set(GetFirstEventKey(), true); }
int32_t FileSaveStorage::GetStarCount() const { return Get<int32_t>(GetStarCountKey(), 0); }
void FileSaveStorage::SetStarCount(int32_t count) { Set(GetStarCountKey(), count); }

// --- per-profile records ---

SaveRecord FileSaveStorage::GetLevelCompletedSettings() const {
  return GetOrNewRecord(GetLevelCompletedSettingsKey(), SaveClasses::LevelCompletedManagerSettings);
}
void FileSaveStorage::SetLevelCompletedSettings(SaveRecord settings) {
  Set(GetLevelCompletedSettingsKey(), std::move(settings));
}
SaveRecord FileSaveStorage::GetPuzzleSettings() const {
  return GetOrNewRecord(GetPuzzleSettingsKey(), SaveClasses::PuzzleManagerSettings);
}
void FileSaveStorage::SetPuzzleSettings(SaveRecord settings) { Set(GetPuzzleSettingsKey(), std::move(settings)); }
SaveRecord FileSaveStorage::GetAchievementsSettings() const {
  return GetOrNewRecord(GetAchievementsSettingsKey(), SaveClasses::AchievementManagerSettings);
}
void FileSaveStorage::SetAchievementsSettings(SaveRecord settings) {
  Set(GetAchievementsSettingsKey(), std::move(settings));
}
SaveRecord FileSaveStorage::GetCabinetSettings() const {
  return GetOrNewRecord(GetCabinetSettingsKey(), SaveClasses::CabinetManagerSettings);
}
void FileSaveStorage::SetCabinetSettings(SaveRecord settings) { Set(GetCabinetSettingsKey(), std::move(settings)); }

// --- map events, chests, unlocks, tutorials ---

int32_t FileSaveStorage::GetStarAppearCount() const { return Get<int32_t>(GetStarAppearCountKey(), 0); }
void FileSaveStorage::SetStarAppearCount(int32_t count) { Set(GetStarAppearCountKey(), count); }
bool FileSaveStorage::GetFirstStarEvent() const { return Get<bool>(GetFirstStarEventKey(), false); }
void FileSaveStorage::SetFirstStarEvent() { Set(GetFirstStarEventKey(), true); }
bool FileSaveStorage::GetCollectStarEvent() const { return Get<bool>(GetCollectStarEventKey(), false); }
// Takes the flag as an argument, so this event can be cleared again, unlike the first star event
// above.
void FileSaveStorage::SetCollectStarEvent(bool flag) { Set(GetCollectStarEventKey(), flag); }

std::vector<int32_t> FileSaveStorage::GetLevelOpenChestList() const {
  return Get<std::vector<int32_t>>(GetLevelOpenChestKey(), {});
}

// A level already in the list returns early, leaving both the list and the table's counter
// untouched. Otherwise a whole new list replaces the old entry: [3, 5] with list version 2 plus
// level 8 becomes [3, 5, 8] with version 3.
void FileSaveStorage::SetLevelOpenChest(int32_t level) {
  const std::string key = GetLevelOpenChestKey();
  std::vector<int32_t> levels = GetLevelOpenChestList();
  if (std::find(levels.begin(), levels.end(), level) != levels.end()) return;
  levels.push_back(level);
  // Keep counting the list's own changes, as List.Add does.
  int32_t version = 0;
  // ReadIntList comes first to confirm that the entry is an integer list, so the std::get below it
  // is reached only for a value stored as a record.
  if (const SaveValue* stored = Find(key); stored && SaveGraph::ReadIntList(*stored)) {
    const Codec::Nrbf::Value* counter = std::get<SaveRecord>(*stored)->Find("_version");
    // A counter that is missing or not an int32_t leaves the version at 0, so the list is written
    // with 1, the same as for a first entry.
    if (const auto* number = counter ? std::get_if<int32_t>(counter) : nullptr) version = *number;
  }
  // Two separate counters move here: the list's own, passed in as version + 1, and the table's,
  // raised inside SetValue.
  SetValue(key, SaveGraph::MakeIntList(levels, version + 1));
}

// Each level has an entry of its own, such as "booster_unlocked_12" for level 12, and a level
// without one reads as not unlocked.
bool FileSaveStorage::GetIsBoosterAlreadyUnlocked(int32_t level) const {
  return Get<bool>(ForLevel(GetBoosterUnlockedKey(), level), false);
}
void FileSaveStorage::SetIsBoosterAlreadyUnlocked(int32_t level) { Set(ForLevel(GetBoosterUnlockedKey(), level), true); }
// The id is appended to the prefix, not formatted into it, so braces in an id have no special
// meaning. The id "intro" gives "tutorial_visibled_intro".
bool FileSaveStorage::GetIsTutorialAlreadyVisible(const std::string& id) const {
  return Get<bool>(GetTutorialVisibleKey() + id, false);
}
void FileSaveStorage::SetIsTutorialAlreadyVisible(const std::string& id) { Set(GetTutorialVisibleKey() + id, true); }

// --- screen and controls ---

bool FileSaveStorage::GetFullscreen() const { return Get<bool>(GetFullscreenKey(), true); }
void FileSaveStorage::SetFullscreen(bool flag) { Set(GetFullscreenKey(), flag); }
bool FileSaveStorage::GetGamepad() const { return Get<bool>(GetGamepadKey(), false); }
void FileSaveStorage::SetGamepad(bool flag) { Set(GetGamepadKey(), flag); }
bool FileSaveStorage::GetCustomCursor() const { return Get<bool>(GetCustomCursorKey(), false); }
void FileSaveStorage::SetCustomCursor(bool flag) { Set(GetCustomCursorKey(), flag); }

// --- keys of the file variant ---

std::string FileSaveStorage::GetCurrentLevelKey() const { return "current_level"; }
// These texts identify entries in stored tables. Changing one makes its getter miss the existing
// entry and fall back to its default, while the old entry stays in the table unread.
std::string FileSaveStorage::GetCurrentChapterKey() const { return "current_chapter"; }
std::string FileSaveStorage::GetCurrentComicsKey() const { return "current_comics"; }
std::string FileSaveStorage::GetRateManagerSettingsKey() const { return "rate_settings"; }
std::string FileSaveStorage::GetRandomLevelKey() const { return "random_level"; }
std::string FileSaveStorage::GetTypeLevelKey() const { return "type_level"; }
// An override must keep the "{0}" placeholder: fmt ignores unused arguments, so without it all
// levels would share one counter.
std::string FileSaveStorage::GetFailLevelCountKey() const { return "level_fail_count_{0}"; }
std::string FileSaveStorage::GetMusicVolumeKey() const { return "music_volume"; }
std::string FileSaveStorage::GetSoundVolumeKey() const { return "sound_volume"; }
std::string FileSaveStorage::GetMusicEnabledKey() const { return "music_enabled"; }
std::string FileSaveStorage::GetSoundEnabledKey() const { return "sound_enabled"; }
std::string FileSaveStorage::GetLocalizationAssetIdKey() const { return "localization"; }
std::string FileSaveStorage::GetLastPlayingTimeKey() const { return "last_time"; }
std::string FileSaveStorage::GetLastLifeCountKey() const { return "count_life"; }
std::string FileSaveStorage::GetStateLifeManagerKey() const { return "state_lm"; }
// Keys are compared byte by byte, so the capital S matters.
std::string FileSaveStorage::GetLastGameStateKey() const { return "last_gameState"; }
std::string FileSaveStorage::GetBoostersSettingsKey() const { return "boosters_player_settings"; }
std::string FileSaveStorage::GetCoinCountKey() const { return "coin_count"; }
std::string FileSaveStorage::GetBonusesSettingsKey() const { return "bonus_player_settings"; }
std::string FileSaveStorage::GetPackCollectorSettingsKey() const { return "packs_settings"; }
std::string FileSaveStorage::GetFirstEventKey() const { return "first_event"; }
std::string FileSaveStorage::GetStarCountKey() const { return "star_count"; }
// The letter after the underscore is the Cyrillic "с" (U+0441), not the Latin c.
std::string FileSaveStorage::GetLevelCompletedSettingsKey() const { return "level_\xD1\x81ompleted"; }
// Uses the same Cyrillic letter, written as its two UTF-8 bytes. The second escape ends before the
// "o" because that is not a hexadecimal digit.
std::string FileSaveStorage::GetPuzzleSettingsKey() const { return "puzzle_\xD1\x81ompleted"; }
std::string FileSaveStorage::GetAchievementsSettingsKey() const { return "achievements"; }
std::string FileSaveStorage::GetCabinetSettingsKey() const { return "cabinet"; }
std::string FileSaveStorage::GetStarAppearCountKey() const { return "star_appear_count"; }
std::string FileSaveStorage::GetFirstStarEventKey() const { return "first_Star"; }
std::string FileSaveStorage::GetCollectStarEventKey() const { return "collect_star_event"; }
std::string FileSaveStorage::GetLevelOpenChestKey() const { return "levels_open_chest"; }
// A pattern like the fail count key, filled by ForLevel.
std::string FileSaveStorage::GetBoosterUnlockedKey() const { return "booster_unlocked_{0}"; }
// The trailing underscore separates the prefix from the tutorial id, and the exact spelling is
// part of every tutorial entry's key.
std::string FileSaveStorage::GetTutorialVisibleKey() const { return "tutorial_visibled_"; }
std::string FileSaveStorage::GetFullscreenKey() const { return "fullscreen"; }
std::string FileSaveStorage::GetGamepadKey() const { return "gamepad"; }
std::string FileSaveStorage::GetCustomCursorKey() const { return "custom_cursor"; }

}  // namespace Game::Managers::SaveManager
