#pragma once
#include <string_view>

namespace Game::Managers::SaveManager {

// The .NET class names the stored tables carry. Readers of other programs bind by these names, so
// they never change; the library is the code module our own classes are said to live in.
struct SaveClasses {
  static constexpr std::string_view Library = "GameData, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view Corlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

  // Roots of a stored table.
  static constexpr std::string_view FileSaveStorage = "Game.Managers.SaveManager.FileSaveStorage";
  static constexpr std::string_view PlayerPrefsSaveStorage =
      "Game.Managers.SaveManager.PlayerPrefsManager.PlayerPrefsSaveStorage";
  static constexpr std::string_view Hashtable = "System.Collections.Hashtable";

  // Enumerations held in tables.
  static constexpr std::string_view ELevelType = "Game.Managers.LevelSettingsManager.ELevelType";
  static constexpr std::string_view EGameDifficulty = "Game.Managers.GameManager.EGameDifficulty";
  static constexpr std::string_view LifesManagerEState = "Game.Managers.LifesManager.LifesManager+EState";
  static constexpr std::string_view GameState = "Game.Managers.GameManager.GameState";

  // Records held directly in tables.
  static constexpr std::string_view RateManagerSettings = "Game.Managers.RateManager.RateManager+Settings";
  static constexpr std::string_view BoosterPlayerSettings = "Game.Managers.BoosterManager.BoosterPlayerSettings";
  static constexpr std::string_view BonusPlayerSettings = "Game.Managers.BonusManager.BonusPlayerSettings";
  static constexpr std::string_view LevelPacksCollectorSettings =
      "Game.Managers.PackManager.Collectors.LevelPacksCollector+Settings";
  static constexpr std::string_view LevelCompletedManagerSettings =
      "Game.Managers.LevelCompletedManager.LevelCompletedManager+Settings";
  static constexpr std::string_view PuzzleManagerSettings = "Game.Managers.PuzzleManager.PuzzleManager+Settings";
  static constexpr std::string_view AchievementManagerSettings =
      "Game.Managers.AchievementManager.AchievementManager+Settings";
  static constexpr std::string_view CabinetManagerSettings = "Game.Managers.Cabinet.CabinetManager+Settings";
  static constexpr std::string_view SaveStorageReference = "Game.Managers.SaveManager.SaveStorageReference";
};

}  // namespace Game::Managers::SaveManager
