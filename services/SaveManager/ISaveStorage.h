#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "rules/LevelSettingsManager/ELevelType.h"
#include "services/SaveManager/SaveValue.h"

namespace Game::Managers::SaveManager {

// One key/value table of saved data: the common storage or one profile's storage.
class ISaveStorage {
 public:
  virtual ~ISaveStorage() = default;

  // Generic access by key. Get gives `defaultValue` when the key is absent or holds another kind.
  template <typename T>
  T Get(std::string_view key, T defaultValue) const {
    const SaveValue* value = Find(key);
    if (!value) return defaultValue;
    if constexpr (std::is_enum_v<T>) {
      if (auto* number = std::get_if<int32_t>(value)) return static_cast<T>(*number);
      return defaultValue;
    } else {
      if (auto* typed = std::get_if<T>(value)) return *typed;
      return defaultValue;
    }
  }
  template <typename T>
  void Set(std::string key, T value) {
    if constexpr (std::is_enum_v<T>)
      SetValue(std::move(key), SaveValue(static_cast<int32_t>(value)));
    else if constexpr (std::is_convertible_v<T, std::string_view>)
      SetValue(std::move(key), SaveValue(std::string(value)));  // never let a literal turn into a bool
    else
      SetValue(std::move(key), SaveValue(std::move(value)));
  }
  virtual bool Has(std::string_view key) const = 0;

  virtual int32_t GetCurrentLevel() const = 0;
  virtual void SetCurrentLevel(int32_t level) = 0;
  // Sets the value only when the storage holds none.
  virtual void InitializeCurrentLevel(int32_t level) = 0;
  virtual int32_t GetCurrentChapter() const = 0;
  virtual void SetCurrentChapter(int32_t chapter) = 0;
  virtual void InitializeCurrentChapter(int32_t chapter) = 0;
  virtual int32_t GetCurrentComics() const = 0;
  virtual void SetCurrentComics(int32_t comics) = 0;
  // Initialises to 0.
  virtual void InitializeCurrentComics() = 0;
  virtual LevelSettingsManager::ELevelType GetTypeLevel() const = 0;
  virtual void SetTypeLevel(LevelSettingsManager::ELevelType type) = 0;
  // User settings: "fullscreen" (true when never stored), "gamepad" and "custom_cursor" (false).
  virtual bool GetFullscreen() const = 0;
  virtual void SetFullscreen(bool flag) = 0;
  virtual bool GetGamepad() const = 0;
  virtual void SetGamepad(bool flag) = 0;
  virtual bool GetCustomCursor() const = 0;
  virtual void SetCustomCursor(bool flag) = 0;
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

 protected:
  // The raw entry, or null when the key is absent.
  virtual const SaveValue* Find(std::string_view key) const = 0;
  virtual void SetValue(std::string key, SaveValue value) = 0;
};

}  // namespace Game::Managers::SaveManager
