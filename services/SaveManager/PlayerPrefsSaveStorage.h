/*
 * Declares the storage whose table carries the preference class name, as a set of overrides on
 * FileSaveStorage. Construction is inherited unchanged, and only the texts differ from the base.
 */
#pragma once
#include <string>
#include <string_view>

#include "services/SaveManager/FileSaveStorage.h"

namespace Game::Managers::SaveManager::PlayerPrefsManager {

// The storage of every table the stored preferences hold: the keys in effect.
class PlayerPrefsSaveStorage : public FileSaveStorage {
 public:
  using FileSaveStorage::FileSaveStorage;

  // The view points at a constant of SaveClasses, so it stays valid after the storage is gone.
  std::string_view StorageClassName() const override;

 protected:
  // Protected, so outside callers work through the base's public methods and not with raw keys.
  std::string GetCurrentLevelKey() const override;
  std::string GetFailLevelCountKey() const override;
  std::string GetMusicEnabledKey() const override;
  std::string GetSoundEnabledKey() const override;
  std::string GetLastGameStateKey() const override;
  std::string GetBoostersSettingsKey() const override;
  std::string GetBonusesSettingsKey() const override;
  std::string GetLocalizationAssetIdKey() const override;
  std::string GetLastPlayingTimeKey() const override;
  std::string GetLastLifeCountKey() const override;
  std::string GetStateLifeManagerKey() const override;
  std::string GetCoinCountKey() const override;
};

}  // namespace Game::Managers::SaveManager::PlayerPrefsManager
