/*
 * Supplies the fixed texts that name the values of a storage, and the class name its stored graph
 * is given. The getters hold no state, so whatever the base does with a key depends on the text
 * alone. A text changed here no longer finds a value that was stored under the old one.
 */
#include "services/SaveManager/PlayerPrefsSaveStorage.h"

#include "services/SaveManager/SaveClasses.h"

namespace Game::Managers::SaveManager::PlayerPrefsManager {

// SaveTableFormat::ToGraph writes this name on the root object, and FromBytes accepts it there.
std::string_view PlayerPrefsSaveStorage::StorageClassName() const { return SaveClasses::PlayerPrefsSaveStorage; }

std::string PlayerPrefsSaveStorage::GetCurrentLevelKey() const { return "current_lvl"; }
// Returned with "{0}" still in it; no number is put in at this point.
std::string PlayerPrefsSaveStorage::GetFailLevelCountKey() const { return "lvl_fail_count_{0}"; }
std::string PlayerPrefsSaveStorage::GetMusicEnabledKey() const { return "music"; }
std::string PlayerPrefsSaveStorage::GetSoundEnabledKey() const { return "sound"; }
std::string PlayerPrefsSaveStorage::GetLastGameStateKey() const { return "last_state"; }
std::string PlayerPrefsSaveStorage::GetBoostersSettingsKey() const { return "boosters"; }
std::string PlayerPrefsSaveStorage::GetBonusesSettingsKey() const { return "bonus"; }
std::string PlayerPrefsSaveStorage::GetLocalizationAssetIdKey() const { return "localization"; }
std::string PlayerPrefsSaveStorage::GetLastPlayingTimeKey() const { return "last_time"; }
std::string PlayerPrefsSaveStorage::GetLastLifeCountKey() const { return "count_life"; }
std::string PlayerPrefsSaveStorage::GetStateLifeManagerKey() const { return "state_lm"; }
std::string PlayerPrefsSaveStorage::GetCoinCountKey() const { return "coin_count"; }

}  // namespace Game::Managers::SaveManager::PlayerPrefsManager
