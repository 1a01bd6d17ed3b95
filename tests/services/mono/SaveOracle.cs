// Mono's BinaryFormatter on our stored preferences: the Base64 text of each table, as the save
// manager keeps it.
//   mono GameData.exe read FILE    FILE holds one stored text; print the table canonically
//   mono GameData.exe write DIR    write a set of stored preferences made by Mono: DIR/NAME.b64 (the text
//                                  of the preference NAME) and DIR/NAME.txt (what Mono reads back)
// Build: mcs -nologo -out:GameData.exe SaveOracle.cs ../../platform/codec/mono/GameClasses.cs
//        ../../platform/codec/mono/Canonical.cs
// The output must be named GameData.exe: its assembly name is the library name the tables carry.
// The committed tests/services/data/mono-*.b64 and .txt came from: mono GameData.exe write DIR
// (Mono 6.8.0.105), each file renamed with the prefix "mono-".
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using Game.Managers.BonusManager;
using Game.Managers.BoosterManager;
using Game.Managers.Cabinet;
using Game.Managers.GameManager;
using Game.Managers.LevelSettingsManager;
using Game.Managers.SaveManager;
using Game.Managers.SaveManager.PlayerPrefsManager;

// Record classes the codec's test classes do not have (test shapes: only the class names are the game's).
namespace Game.Managers.PackManager.Collectors {
  public class LevelPacksCollector {
    [Serializable] public class Settings { public List<int> LoadedPacks = new List<int>(); public string Version; }
  }
}
namespace Game.Managers.PuzzleManager {
  public class PuzzleManager {
    [Serializable] public class Settings {
      public List<Game.Managers.Cabinet.ProfileInfo> PuzzleData = new List<Game.Managers.Cabinet.ProfileInfo>();
    }
  }
}

static class SaveOracle {
  // Every profile key of the key table, none at its default.
  static PlayerPrefsSaveStorage Profile(string name) {
    PlayerPrefsSaveStorage s = new PlayerPrefsSaveStorage();
    Hashtable d = s.Data;
    d["current_lvl"] = 12;
    d["current_chapter"] = 2;
    d["current_comics"] = 1;
    d["random_level"] = 33;
    d["type_level"] = ELevelType.Random;
    d["game_difficulty"] = (EGameDifficulty)2;
    d["lvl_fail_count_5"] = 3;
    d["music_volume"] = 55.5f;
    d["sound_volume"] = 20f;
    d["music"] = false;
    d["sound"] = false;
    d["localization"] = "de";
    d["last_time"] = 1234.5;
    d["count_life"] = 4;
    d["state_lm"] = Game.Managers.LifesManager.LifesManager.EState.NotFull;
    d["last_state"] = (GameState)8;
    d["boosters"] = new[] { new BoosterPlayerSettings { Type = BoosterType.StartPack, CountBooster = 2 }, null };
    d["coin_count"] = 250;
    d["bonus"] = new[] { new BonusPlayerSettings { CountBonus = 1, Type = BonusType.CancelTask, State = BonusState.Start } };
    var packs = new Game.Managers.PackManager.Collectors.LevelPacksCollector.Settings { Version = "1.2" };
    packs.LoadedPacks.Add(1);
    packs.LoadedPacks.Add(2);
    d["packs_settings"] = packs;
    d["first_event"] = true;
    d["star_count"] = 17;
    ProfileInfo info = new ProfileInfo {
      ProfileName = name, Level = 4, Ratio = 0.5f,
      Opened = new Dictionary<int, bool> { { 1, true }, { 2, false } },
      Counts = new Dictionary<string, int> { { "gold", 7 } }, Stars = new[] { 3, 2 } };
    var completed = new Game.Managers.LevelCompletedManager.LevelCompletedManager.Settings();
    completed.CompletedLevel.Add(info);
    d["level_\u0441ompleted"] = completed;
    var puzzle = new Game.Managers.PuzzleManager.PuzzleManager.Settings();
    puzzle.PuzzleData.Add(info);
    d["puzzle_\u0441ompleted"] = puzzle;
    d["achievements"] = new Game.Managers.AchievementManager.AchievementManager.Settings {
      ProfileName = name, ByType = new Dictionary<ELevelType, int> { { ELevelType.Previous, 2 } },
      Names = new List<string> { "first" }, LastType = ELevelType.Previous };
    var cabinet = new CabinetManager.Settings();
    cabinet.CabinetData.Add(info);
    d["cabinet"] = cabinet;
    d["star_appear_count"] = 3;
    d["first_Star"] = true;
    d["collect_star_event"] = true;
    d["levels_open_chest"] = new List<int> { 3, 7 };
    d["booster_unlocked_4"] = true;
    d["tutorial_visibled_intro"] = true;
    d["fullscreen"] = false;
    d["gamepad"] = true;
    d["custom_cursor"] = true;
    d["comics_1"] = true;
    d["level_completed"] = 1;            // the Latin spelling: another key
    d["mystery"] = 1234567890123L;       // a key the game does not know
    return s;
  }

  static PlayerPrefsSaveStorage Small(int level) {
    PlayerPrefsSaveStorage s = new PlayerPrefsSaveStorage();
    s.Data["current_lvl"] = level;
    return s;
  }

  static int Write(string dir) {
    SaveStorageReference anna = new SaveStorageReference { DisplayName = "Anna", FileName = "Anna.dat" };
    SaveStorageReference player = new SaveStorageReference { DisplayName = "Player", FileName = "Player.dat" };
    SaveStorageReference boris = new SaveStorageReference { DisplayName = "Boris", FileName = "Boris.dat" };
    PlayerPrefsSaveStorage common = new PlayerPrefsSaveStorage();
    common.Data["reference_list"] = new[] { anna, player, boris };
    common.Data["active_storage_id"] = boris.FileName;  // the same string object: written once
    common.Data["first_start_app"] = true;
    common.Data["first_event"] = true;
    common.Data["rate_settings"] = new Game.Managers.RateManager.RateManager.Settings { IsRated = true, LastTime = 0.25 };
    Canonical.Store(dir, "data", common);
    Canonical.Store(dir, "Anna", Small(3));
    Canonical.Store(dir, "Player", Small(5));
    Canonical.Store(dir, "Boris", Profile("Boris"));
    return 0;
  }

  static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "read") return Canonical.ReadStored(args[1]);
    if (args.Length == 2 && args[0] == "write") return Write(args[1]);
    Console.Error.WriteLine("usage: GameData.exe read FILE | write DIR");
    return 2;
  }
}
