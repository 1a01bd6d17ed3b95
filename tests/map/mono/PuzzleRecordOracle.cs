// Mono's BinaryFormatter on a stored profile, with the jigsaw record classes in the game's shapes (the
// other records a profile holds come from the level records' program, built with this one):
//   mono GameData.exe read FILE         FILE holds one stored profile text (Base64); prints its jigsaw
//                                       record, one "profile NAME" line per entry, then its lines:
//                                       "completed C", "level L chapter C puzzle BOOL",
//                                       "position L KEY=VALUE ..." (keys sorted, floats as .NET "R",
//                                       string arrays as [a,b])
//   mono GameData.exe write NAME FILE   writes to FILE a stored profile text whose jigsaw record holds
//                                       one entry for NAME, made by Mono
// Build: mcs -nologo -main:PuzzleRecordOracle -out:GameData.exe PuzzleRecordOracle.cs
//        ../../rules/mono/LevelRecordOracle.cs
// The output must be named GameData.exe: its assembly name is the library name the tables carry.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Game.Managers.PuzzleManager {
  public class PuzzleManager {
    [Serializable] public class Settings { public List<ProfileInfo> PuzzlesData = new List<ProfileInfo>(); }
    [Serializable] public class ProfileInfo {
      public Dictionary<int, bool> PuzzleCompletedData = new Dictionary<int, bool>();
      public Dictionary<int, PuzzleLevelInfo> PuzzleLevelData = new Dictionary<int, PuzzleLevelInfo>();
      public Dictionary<int, Hashtable> PuzzlePartsPositions = new Dictionary<int, Hashtable>();
      public string ProfileName { get; private set; }
      public ProfileInfo(string profileName) { ProfileName = profileName; }
    }
    [Serializable] public class PuzzleLevelInfo { public int Chapter; public bool IsPuzzle; public int Level; }
  }
}

static class PuzzleRecordOracle {
  const string Key = "puzzle_\u0441ompleted";

  static string Show(object value) {
    if (value is float) return ((float)value).ToString("R", CultureInfo.InvariantCulture);
    var names = value as string[];
    if (names != null) return "[" + string.Join(",", names) + "]";
    return value == null ? "null" : value.GetType().Name + ":" + value;
  }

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
    var settings = table[Key] as Game.Managers.PuzzleManager.PuzzleManager.Settings;
    if (settings == null) {
      Console.Error.WriteLine("error: no jigsaw record");
      return 1;
    }
    var o = new StringBuilder();
    foreach (var profile in settings.PuzzlesData) {
      o.Append("profile ").Append(profile.ProfileName).Append('\n');
      var chapters = new List<int>(profile.PuzzleCompletedData.Keys);
      chapters.Sort();
      foreach (int chapter in chapters)
        if (profile.PuzzleCompletedData[chapter]) o.Append("completed ").Append(chapter).Append('\n');
      var levels = new List<int>(profile.PuzzleLevelData.Keys);
      levels.Sort();
      foreach (int level in levels) {
        var info = profile.PuzzleLevelData[level];
        o.AppendFormat(CultureInfo.InvariantCulture, "level {0} chapter {1} puzzle {2}\n", info.Level, info.Chapter,
                       info.IsPuzzle ? "true" : "false");
      }
      var placed = new List<int>(profile.PuzzlePartsPositions.Keys);
      placed.Sort();
      foreach (int level in placed) {
        Hashtable position = profile.PuzzlePartsPositions[level];
        var keys = new List<string>();
        foreach (object key in position.Keys) keys.Add((string)key);
        keys.Sort(StringComparer.Ordinal);
        o.Append("position ").Append(level);
        foreach (string key in keys) o.Append(' ').Append(key).Append('=').Append(Show(position[key]));
        o.Append('\n');
      }
    }
    Console.Write(o.ToString());
    return 0;
  }

  static int Write(string name, string file) {
    var storage = new Game.Managers.SaveManager.PlayerPrefsManager.PlayerPrefsSaveStorage();
    storage.Data["current_lvl"] = 12;
    storage.Data["current_chapter"] = 0;
    var profile = new Game.Managers.PuzzleManager.PuzzleManager.ProfileInfo(name);
    profile.PuzzleCompletedData[2] = true;
    profile.PuzzleLevelData[5] = new Game.Managers.PuzzleManager.PuzzleManager.PuzzleLevelInfo {
        Chapter = 0, IsPuzzle = true, Level = 5 };
    profile.PuzzleLevelData[31] = new Game.Managers.PuzzleManager.PuzzleManager.PuzzleLevelInfo {
        Chapter = 2, IsPuzzle = true, Level = 31 };
    var position = new Hashtable();
    position["group"] = new string[] { "2_1", "2_2" };
    position["x"] = 1.25f;
    position["y"] = -3.5f;
    position["z"] = 0.75f;
    position["zrot"] = 45f;
    profile.PuzzlePartsPositions[31] = position;
    var settings = new Game.Managers.PuzzleManager.PuzzleManager.Settings();
    settings.PuzzlesData.Add(profile);
    storage.Data[Key] = settings;
    var stream = new MemoryStream();
    new BinaryFormatter().Serialize(stream, storage);
    File.WriteAllText(file, Convert.ToBase64String(stream.ToArray()));
    return 0;
  }

  static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "read") return Read(args[1]);
    if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
    Console.Error.WriteLine("usage: GameData.exe read FILE | write NAME FILE");
    return 2;
  }
}
