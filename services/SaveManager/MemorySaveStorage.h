#pragma once
#include <map>
#include <string>

#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::SaveManager {

// A storage that lives in memory only, with the profile keys of the stored format.
class MemorySaveStorage final : public ISaveStorage {
 public:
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
  LevelSettingsManager::ELevelType GetTypeLevel() const override;
  void SetTypeLevel(LevelSettingsManager::ELevelType type) override;
  bool GetFullscreen() const override;
  void SetFullscreen(bool flag) override;
  bool GetGamepad() const override;
  void SetGamepad(bool flag) override;
  bool GetCustomCursor() const override;
  void SetCustomCursor(bool flag) override;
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

 protected:
  const SaveValue* Find(std::string_view key) const override;
  void SetValue(std::string key, SaveValue value) override;

 private:
  std::map<std::string, SaveValue, std::less<>> _data;
};

}  // namespace Game::Managers::SaveManager
