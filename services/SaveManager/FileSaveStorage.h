#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::SaveManager {

// A storage table: text keys to values of any kind (SaveValue). Every key comes from an overridable
// key operation, so a derived storage renames keys without touching the accessors; only the
// difficulty key is fixed. This class's own keys are those of the file variant; the stored
// preferences use PlayerPrefsSaveStorage.
class FileSaveStorage : public ISaveStorage {
 public:
  using Table = std::map<std::string, SaveValue, std::less<>>;

  FileSaveStorage() = default;
  // A storage read back: its entries and the table's modification counter as it was stored.
  explicit FileSaveStorage(Table data, int32_t version = 0);

  // The .NET class of the table's root when it is stored.
  virtual std::string_view StorageClassName() const;
  // Every entry, keys in byte order.
  const Table& Data() const { return _data; }
  // Counts every change, as the stored table's "Version" does.
  int32_t Version() const { return _version; }

  bool Has(std::string_view key) const override;

  int32_t GetCurrentLevel() const override;
  void SetCurrentLevel(int32_t level) override;
  void InitializeCurrentLevel(int32_t level) override;
  int32_t GetCurrentChapter() const override;
  void SetCurrentChapter(int32_t chapter) override;
  void InitializeCurrentChapter(int32_t chapter) override;
  int32_t GetCurrentComics() const override;
  void SetCurrentComics(int32_t comics) override;
  void InitializeCurrentComics() override;

  SaveRecord GetRateManagerSettings() const override;
  void SetRateManagerSettings(SaveRecord settings) override;
  int32_t GetRandomLevel() const override;
  void SetRandomLevel(int32_t level) override;
  LevelSettingsManager::ELevelType GetTypeLevel() const override;
  void SetTypeLevel(LevelSettingsManager::ELevelType type) override;
  GameManager::EGameDifficulty GetGameDifficulty() const override;
  void SetGameDifficulty(GameManager::EGameDifficulty difficulty) override;
  void IncreaseFailLevelCount(int32_t level) override;
  int32_t GetFailLevelCount(int32_t level) const override;

  float GetMusicVolume() const override;
  void SetMusicVolume(float value) override;
  float GetSoundVolume() const override;
  void SetSoundVolume(float value) override;
  bool GetMusicEnabled() const override;
  void SetMusicEnabled(bool value) override;
  bool GetSoundEnabled() const override;
  void SetSoundEnabled(bool value) override;
  std::string GetLocalizationAssetId(const std::string& defaultValue) const override;
  void SetLocalizationAssetId(const std::string& id) override;

  double GetLastPlayingTime() const override;
  void SetLastPlayingTime(double value) override;
  void InitializeLastPlayingTime(double value) override;
  int32_t GetLastLifeCount() const override;
  void SetLastLifeCount(int32_t value) override;
  void InitializeLastLifeCount(int32_t value) override;
  int32_t GetStateLifeManager() const override;
  void SetStateLifeManager(int32_t value) override;
  void InitializeStateLifeManager(int32_t value) override;
  GameManager::GameState GetLastGameState() const override;
  void SetLastGameState(GameManager::GameState value) override;
  void InitializeLastGameState(GameManager::GameState value) override;

  SaveRecordArray GetBoostersSettings() const override;
  void SetBoostersSettings(SaveRecordArray value) override;
  int32_t GetCoinCount(int32_t defaultValue) const override;
  void SetCoinCount(int32_t value) override;
  SaveRecordArray GetBonusesSettings() const override;
  void SetBonusesSettings(SaveRecordArray value) override;
  SaveRecord GetPackCollectorSettings() const override;
  void SetPackCollectorSettings(SaveRecord value) override;
  bool GetFirstEvent() const override;
  void SetFirstEvent() override;
  int32_t GetStarCount() const override;
  void SetStarCount(int32_t count) override;

  SaveRecord GetLevelCompletedSettings() const override;
  void SetLevelCompletedSettings(SaveRecord settings) override;
  SaveRecord GetPuzzleSettings() const override;
  void SetPuzzleSettings(SaveRecord settings) override;
  SaveRecord GetAchievementsSettings() const override;
  void SetAchievementsSettings(SaveRecord settings) override;
  SaveRecord GetCabinetSettings() const override;
  void SetCabinetSettings(SaveRecord settings) override;

  int32_t GetStarAppearCount() const override;
  void SetStarAppearCount(int32_t count) override;
  bool GetFirstStarEvent() const override;
  void SetFirstStarEvent() override;
  bool GetCollectStarEvent() const override;
  void SetCollectStarEvent(bool flag) override;
  std::vector<int32_t> GetLevelOpenChestList() const override;
  void SetLevelOpenChest(int32_t level) override;
  bool GetIsBoosterAlreadyUnlocked(int32_t level) const override;
  void SetIsBoosterAlreadyUnlocked(int32_t level) override;
  bool GetIsTutorialAlreadyVisible(const std::string& id) const override;
  void SetIsTutorialAlreadyVisible(const std::string& id) override;

  bool GetFullscreen() const override;
  void SetFullscreen(bool flag) override;
  bool GetGamepad() const override;
  void SetGamepad(bool flag) override;
  bool GetCustomCursor() const override;
  void SetCustomCursor(bool flag) override;

  // The one key no derived storage renames.
  static constexpr std::string_view GameDifficultyKey = "game_difficulty";

 protected:
  const SaveValue* Find(std::string_view key) const override;
  void SetValue(std::string key, SaveValue value) override;

  // Key operations. The per-level ones return a pattern whose "{0}" is the level in decimal; the
  // tutorial key is a prefix to the tutorial id.
  virtual std::string GetCurrentLevelKey() const;
  virtual std::string GetCurrentChapterKey() const;
  virtual std::string GetCurrentComicsKey() const;
  virtual std::string GetRateManagerSettingsKey() const;
  virtual std::string GetRandomLevelKey() const;
  virtual std::string GetTypeLevelKey() const;
  virtual std::string GetFailLevelCountKey() const;
  virtual std::string GetMusicVolumeKey() const;
  virtual std::string GetSoundVolumeKey() const;
  virtual std::string GetMusicEnabledKey() const;
  virtual std::string GetSoundEnabledKey() const;
  virtual std::string GetLocalizationAssetIdKey() const;
  virtual std::string GetLastPlayingTimeKey() const;
  virtual std::string GetLastLifeCountKey() const;
  virtual std::string GetStateLifeManagerKey() const;
  virtual std::string GetLastGameStateKey() const;
  virtual std::string GetBoostersSettingsKey() const;
  virtual std::string GetCoinCountKey() const;
  virtual std::string GetBonusesSettingsKey() const;
  virtual std::string GetPackCollectorSettingsKey() const;
  virtual std::string GetFirstEventKey() const;
  virtual std::string GetStarCountKey() const;
  virtual std::string GetLevelCompletedSettingsKey() const;
  virtual std::string GetPuzzleSettingsKey() const;
  virtual std::string GetAchievementsSettingsKey() const;
  virtual std::string GetCabinetSettingsKey() const;
  virtual std::string GetStarAppearCountKey() const;
  virtual std::string GetFirstStarEventKey() const;
  virtual std::string GetCollectStarEventKey() const;
  virtual std::string GetLevelOpenChestKey() const;
  virtual std::string GetBoosterUnlockedKey() const;
  virtual std::string GetTutorialVisibleKey() const;
  virtual std::string GetFullscreenKey() const;
  virtual std::string GetGamepadKey() const;
  virtual std::string GetCustomCursorKey() const;

 private:
  // A record under `key` of `className`: the stored one, null for an empty reference, else a new one.
  SaveRecord GetOrNewRecord(const std::string& key, std::string_view className) const;
  // A record or none: the stored one of `className`, else null.
  SaveRecord GetRecordOrNone(const std::string& key, std::string_view className) const;
  SaveRecordArray GetRecordArray(const std::string& key, std::string_view elementClass) const;

  Table _data;
  int32_t _version = 0;
};

}  // namespace Game::Managers::SaveManager
