#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/GameManager/EGameDifficulty.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "services/SaveManager/SaveGraph.h"
#include "services/SaveManager/SaveValue.h"

namespace Game::Managers::SaveManager {

// One key/value table of saved data: the common storage or one profile's storage. Accessors change
// the table in memory only; the save manager writes it at its next Save.
//
// Records of other managers come back as the stored object (SaveRecord), arrays of them as the
// stored array (SaveRecordArray): their owners read and write the fields by name (SaveGraph helps).
// A record getter whose default is a new record returns a fresh record of the right class with no
// fields when there is no entry, without storing it.
class ISaveStorage {
 public:
  virtual ~ISaveStorage() = default;

  // Generic access by key (see SaveGraph::As for the kinds). Get gives `defaultValue` when the key
  // is absent or holds another kind; an enumeration is stored as a value of its enumeration.
  template <typename T>
  T Get(std::string_view key, T defaultValue) const {
    const SaveValue* value = Find(key);
    if (!value) return defaultValue;
    return SaveGraph::As<T>(*value, std::move(defaultValue));
  }
  template <typename T>
  void Set(std::string key, T value) {
    SetValue(std::move(key), SaveGraph::From(std::move(value)));
  }
  // Whether the table has an entry for the key, whatever it holds.
  virtual bool Has(std::string_view key) const = 0;

  virtual int32_t GetCurrentLevel() const = 0;
  virtual void SetCurrentLevel(int32_t level) = 0;
  // The Initialize... operations set the value only when the storage holds no entry for the key.
  virtual void InitializeCurrentLevel(int32_t level) = 0;
  virtual int32_t GetCurrentChapter() const = 0;
  virtual void SetCurrentChapter(int32_t chapter) = 0;
  virtual void InitializeCurrentChapter(int32_t chapter) = 0;
  virtual int32_t GetCurrentComics() const = 0;
  virtual void SetCurrentComics(int32_t comics) = 0;
  // Initialises to 0.
  virtual void InitializeCurrentComics() = 0;

  virtual SaveRecord GetRateManagerSettings() const = 0;
  virtual void SetRateManagerSettings(SaveRecord settings) = 0;
  virtual int32_t GetRandomLevel() const = 0;
  virtual void SetRandomLevel(int32_t level) = 0;
  virtual LevelSettingsManager::ELevelType GetTypeLevel() const = 0;
  virtual void SetTypeLevel(LevelSettingsManager::ELevelType type) = 0;
  virtual GameManager::EGameDifficulty GetGameDifficulty() const = 0;
  virtual void SetGameDifficulty(GameManager::EGameDifficulty difficulty) = 0;
  virtual void IncreaseFailLevelCount(int32_t level) = 0;
  virtual int32_t GetFailLevelCount(int32_t level) const = 0;

  // The user's audio settings: volumes 0 to 100 (80 when absent), switches on when absent.
  virtual float GetMusicVolume() const = 0;
  virtual void SetMusicVolume(float value) = 0;
  virtual float GetSoundVolume() const = 0;
  virtual void SetSoundVolume(float value) = 0;
  virtual bool GetMusicEnabled() const = 0;
  virtual void SetMusicEnabled(bool value) = 0;
  virtual bool GetSoundEnabled() const = 0;
  virtual void SetSoundEnabled(bool value) = 0;
  // The chosen language id; `defaultValue` when none is stored.
  virtual std::string GetLocalizationAssetId(const std::string& defaultValue) const = 0;
  virtual void SetLocalizationAssetId(const std::string& id) = 0;

  // The lives clock and count.
  virtual double GetLastPlayingTime() const = 0;
  virtual void SetLastPlayingTime(double value) = 0;
  virtual void InitializeLastPlayingTime(double value) = 0;
  virtual int32_t GetLastLifeCount() const = 0;
  virtual void SetLastLifeCount(int32_t value) = 0;
  virtual void InitializeLastLifeCount(int32_t value) = 0;
  // The lives manager's state, by the numbers of LifesManager+EState (Full 0, NotFull 1, Infinity 2).
  virtual int32_t GetStateLifeManager() const = 0;
  virtual void SetStateLifeManager(int32_t value) = 0;
  virtual void InitializeStateLifeManager(int32_t value) = 0;
  virtual GameManager::GameState GetLastGameState() const = 0;
  virtual void SetLastGameState(GameManager::GameState value) = 0;
  virtual void InitializeLastGameState(GameManager::GameState value) = 0;

  // Arrays of BoosterPlayerSettings / BonusPlayerSettings; null when absent.
  virtual SaveRecordArray GetBoostersSettings() const = 0;
  virtual void SetBoostersSettings(SaveRecordArray value) = 0;
  virtual int32_t GetCoinCount(int32_t defaultValue) const = 0;
  virtual void SetCoinCount(int32_t value) = 0;
  virtual SaveRecordArray GetBonusesSettings() const = 0;
  virtual void SetBonusesSettings(SaveRecordArray value) = 0;
  // LevelPacksCollector+Settings; null when absent.
  virtual SaveRecord GetPackCollectorSettings() const = 0;
  virtual void SetPackCollectorSettings(SaveRecord value) = 0;
  virtual bool GetFirstEvent() const = 0;
  // Stores true.
  virtual void SetFirstEvent() = 0;
  virtual int32_t GetStarCount() const = 0;
  virtual void SetStarCount(int32_t count) = 0;

  // Per-profile records; each getter gives a new record of its class when absent.
  virtual SaveRecord GetLevelCompletedSettings() const = 0;
  virtual void SetLevelCompletedSettings(SaveRecord settings) = 0;
  virtual SaveRecord GetPuzzleSettings() const = 0;
  virtual void SetPuzzleSettings(SaveRecord settings) = 0;
  virtual SaveRecord GetAchievementsSettings() const = 0;
  virtual void SetAchievementsSettings(SaveRecord settings) = 0;
  virtual SaveRecord GetCabinetSettings() const = 0;
  virtual void SetCabinetSettings(SaveRecord settings) = 0;

  virtual int32_t GetStarAppearCount() const = 0;
  virtual void SetStarAppearCount(int32_t count) = 0;
  virtual bool GetFirstStarEvent() const = 0;
  // Stores true.
  virtual void SetFirstStarEvent() = 0;
  virtual bool GetCollectStarEvent() const = 0;
  virtual void SetCollectStarEvent(bool flag) = 0;
  // The levels whose chest was opened, in the order they were added (a copy; empty when absent).
  virtual std::vector<int32_t> GetLevelOpenChestList() const = 0;
  // Adds the level once.
  virtual void SetLevelOpenChest(int32_t level) = 0;
  virtual bool GetIsBoosterAlreadyUnlocked(int32_t level) const = 0;
  // Stores true.
  virtual void SetIsBoosterAlreadyUnlocked(int32_t level) = 0;
  virtual bool GetIsTutorialAlreadyVisible(const std::string& id) const = 0;
  // Stores true.
  virtual void SetIsTutorialAlreadyVisible(const std::string& id) = 0;

  // User settings: "fullscreen" (true when never stored), "gamepad" and "custom_cursor" (false).
  virtual bool GetFullscreen() const = 0;
  virtual void SetFullscreen(bool flag) = 0;
  virtual bool GetGamepad() const = 0;
  virtual void SetGamepad(bool flag) = 0;
  virtual bool GetCustomCursor() const = 0;
  virtual void SetCustomCursor(bool flag) = 0;

 protected:
  // The raw entry, or null when the key is absent.
  virtual const SaveValue* Find(std::string_view key) const = 0;
  virtual void SetValue(std::string key, SaveValue value) = 0;
};

}  // namespace Game::Managers::SaveManager
