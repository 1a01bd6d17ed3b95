// Mono's BinaryFormatter on a stored profile, with the level record classes (and the other records a
// profile holds: bonuses, boosters, achievements, the cabinet) in the game's shapes:
//   mono GameData.exe read FILE   FILE holds one stored profile text (Base64); prints its level
//                                 records, one "profile NAME" line per entry, then one line per level:
//                                 "level L chapter C fx BOOL stars S score N time T" (T as .NET "R")
// Build: mcs -nologo -out:GameData.exe LevelRecordOracle.cs
// The output must be named GameData.exe: its assembly name is the library name the tables carry.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Game.Managers.SaveManager {
  [Serializable] public class FileSaveStorage { public Hashtable Data = new Hashtable(); }
  [Serializable] public class SaveStorageReference { public string DisplayName; public string FileName; }
}
namespace Game.Managers.SaveManager.PlayerPrefsManager {
  [Serializable] public class PlayerPrefsSaveStorage : Game.Managers.SaveManager.FileSaveStorage { }
}
// What else a profile that played holds.
namespace Game.Managers.LevelSettingsManager {
  public enum ELevelType { Current = 0, Previous = 1, Random = 2 }
}
namespace Game.Managers.GameManager {
  public enum EGameDifficulty { Challenge = 0, Hard = 1, Relax = 2 }
  public enum GameState { Empty = 0, Splash = 1, InitLoading = 2, Menu = 3, LevelLoading = 4, Map = 5,
                          BoosterApplying = 6, PreGameplay = 7, Gameplay = 8, GameOver = 9, Victory = 10,
                          Comics = 11, Cabinet = 12, Puzzle = 13, Title = 14 }
}
namespace Game.Managers.LifesManager {
  public class LifesManager { public enum EState { Full = 0, NotFull = 1, Infinity = 2 } }
}
namespace Game.Managers.BonusManager {
  public enum BonusType { Acceleration = 0, QuickResourceRecovery = 1, MultifunctionalHammer = 2, CancelTask = 3 }
  public enum BonusState { Stop = 0, Start = 1 }
  [Serializable] public class BonusPlayerSettings { public int CountBonus; public BonusType Type; public BonusState State; }
}
namespace Game.Managers.BoosterManager {
  public enum BoosterType { None = 0, Acceleration = 1, StartPack = 2, UpgradeBuildings = 3 }
  [Serializable] public class BoosterPlayerSettings { public BoosterType Type; public int CountBooster; }
}
namespace Game.Managers.SpellManager {
  public enum ESpellType { Acceleration = 0, AdditionalResources = 1, AdditionalWorker = 2, BonusResources = 3 }
}
namespace Game.Managers.AchievementManager {
  public class AchievementManager {
    [Serializable] public class Settings { public List<ProfileInfo> AchievementData = new List<ProfileInfo>(); }
    [Serializable] public class ProfileInfo {
      public string ProfileName;
      public Dictionary<string, AchievementInfo> AchievementData = new Dictionary<string, AchievementInfo>();
      public Dictionary<Game.Managers.SpellManager.ESpellType, bool> SpellUsageData =
          new Dictionary<Game.Managers.SpellManager.ESpellType, bool>();
    }
    [Serializable] public class AchievementInfo { public string Event; public int CurrentCount; public bool IsComplete; }
  }
}
namespace Game.Managers.Cabinet {
  public class CabinetManager {
    [Serializable] public class Settings { public List<ProfileInfo> CabinetData = new List<ProfileInfo>(); }
  }
  [Serializable] public class ProfileInfo {
    public string ProfileName;
    public Dictionary<string, CabinetObjectInfo> CabinetData = new Dictionary<string, CabinetObjectInfo>();
  }
  [Serializable] public class CabinetObjectInfo { public string Name; public bool IsOpen; public int Price; }
}
namespace Game.Managers.PackManager {
  public class LevelPack {
    [Serializable] public class Settings {
      public int Number; public string Version; public string MainCheckSum; public string SettingsCheckSum;
      public bool IsStreamingAssets;
    }
  }
}
namespace Game.Managers.PackManager.Collectors {
  public class LevelPacksCollector {
    [Serializable] public class Settings {
      public bool IsLoadingAllLevelPack;
      public Game.Managers.PackManager.LevelPack.Settings[] PackSettings;
    }
  }
}
namespace Game.Managers.LevelCompletedManager {
  public class LevelCompletedManager {
    [Serializable] public class Settings { public List<ProfileInfo> CompletedLevel = new List<ProfileInfo>(); }
    [Serializable] public class ProfileInfo {
      public string ProfileName { get; set; }
      public Dictionary<int, LevelInfo> ProfileData = new Dictionary<int, LevelInfo>();
    }
    [Serializable] public class LevelInfo {
      public int Chapter; public bool FxMapActivity; public int IsStar; public int Level; public int Score; public float Time;
    }
  }
}

static class LevelRecordOracle {
  static int Read(string file) {
    object root;
    try {
      byte[] bytes = Convert.FromBase64String(File.ReadAllText(file).Trim());
      root = new BinaryFormatter().Deserialize(new MemoryStream(bytes));
    } catch (Exception e) {
      Console.Error.WriteLine("error: " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
    var table = ((Game.Managers.SaveManager.FileSaveStorage)root).Data;
    var settings = table["level_\u0441ompleted"] as Game.Managers.LevelCompletedManager.LevelCompletedManager.Settings;
    if (settings == null) {
      Console.Error.WriteLine("error: no level record");
      return 1;
    }
    var o = new StringBuilder();
    foreach (var profile in settings.CompletedLevel) {
      o.Append("profile ").Append(profile.ProfileName).Append('\n');
      var levels = new List<int>(profile.ProfileData.Keys);
      levels.Sort();
      foreach (int level in levels) {
        var info = profile.ProfileData[level];
        o.AppendFormat(CultureInfo.InvariantCulture, "level {0} chapter {1} fx {2} stars {3} score {4} time {5}\n",
                       info.Level, info.Chapter, info.FxMapActivity ? "true" : "false", info.IsStar, info.Score,
                       info.Time.ToString("R", CultureInfo.InvariantCulture));
      }
    }
    Console.Write(o.ToString());
    return 0;
  }

  static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "read") return Read(args[1]);
    Console.Error.WriteLine("usage: GameData.exe read FILE");
    return 2;
  }
}
