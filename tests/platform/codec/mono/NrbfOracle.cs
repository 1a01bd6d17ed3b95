// Test oracle for our MS-NRBF reader and writer, built on Mono's BinaryFormatter with the game's classes.
//   mono GameData.exe read FILE     read a stream (padding after it is fine), print the table canonically
//   mono GameData.exe golden DIR    write the golden tables: DIR/nrbf-NAME.bin (the whole growable buffer,
//                                   as the stored form keeps it) and DIR/nrbf-NAME.txt (what Mono reads back)
// Build: mcs -nologo -out:GameData.exe NrbfOracle.cs GameClasses.cs Canonical.cs
// The output must be named GameData.exe: its assembly name is the library name the tables carry.
// The committed goldens came from: mono GameData.exe golden tests/platform/codec/data (Mono 6.8.0.105);
// tests/fuzz/corpus/nrbf/ holds copies of the .bin files as the fuzzer's seeds.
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

static class Oracle {
  static int Read(string file) {
    object root;
    try {
      root = new BinaryFormatter().Deserialize(new MemoryStream(File.ReadAllBytes(file)));
    } catch (Exception e) {
      Console.Error.WriteLine("error: " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
    Canonical.Print(Canonical.Table(root));
    return 0;
  }

  static PlayerPrefsSaveStorage Table(params object[] pairs) {
    PlayerPrefsSaveStorage s = new PlayerPrefsSaveStorage();
    for (int i = 0; i < pairs.Length; i += 2) s.Data[pairs[i]] = pairs[i + 1];
    return s;
  }

  // The two tables of our format notes: their bytes are known exactly.
  static PlayerPrefsSaveStorage Profile() {
    PlayerPrefsSaveStorage profile = new PlayerPrefsSaveStorage();
    profile.Data["current_lvl"] = 12;
    profile.Data["music_volume"] = 80f;
    profile.Data["music"] = true;
    profile.Data["localization"] = "en";
    profile.Data["type_level"] = ELevelType.Random;
    profile.Data["levels_open_chest"] = new List<int> { 3, 7 };
    profile.Data["boosters"] = null;
    return profile;
  }

  static PlayerPrefsSaveStorage Common() {
    PlayerPrefsSaveStorage common = new PlayerPrefsSaveStorage();
    SaveStorageReference player = new SaveStorageReference { DisplayName = "Player", FileName = "Player.dat" };
    common.Data["reference_list"] = new[] { player };
    common.Data["active_storage_id"] = player.FileName;  // the same string object: written once
    return common;
  }

  // Every kind of value a table holds, and the ones it may meet in unknown entries.
  static PlayerPrefsSaveStorage Mixed() {
    string name = "Player";
    ProfileInfo first = new ProfileInfo {
      ProfileName = name, Level = 4, Ratio = 0.5f,
      Opened = new Dictionary<int, bool> { { 1, true }, { 2, false } },
      Counts = new Dictionary<string, int>(), Stars = new[] { 3, 2, 1 } };
    ProfileInfo second = new ProfileInfo {
      ProfileName = name, Level = 9, Opened = null,
      Counts = new Dictionary<string, int> { { "gold", 7 } }, Stars = new int[0] };
    var completed = new Game.Managers.LevelCompletedManager.LevelCompletedManager.Settings();
    completed.CompletedLevel.Add(first);
    completed.CompletedLevel.Add(second);
    var cabinet = new CabinetManager.Settings();
    cabinet.CabinetData.Add(second);
    var achievements = new Game.Managers.AchievementManager.AchievementManager.Settings {
      ProfileName = name,
      ByType = new Dictionary<ELevelType, int> { { ELevelType.Random, 2 }, { ELevelType.Current, 1 } },
      Extra = new Dictionary<string, object> { { "k1", 1 }, { "k2", "v" }, { "k3", null } },
      Names = new List<string> { "a", name, null },
      LastType = ELevelType.Previous };
    object[] sparse = new object[300];
    sparse[0] = 1;
    sparse[5] = name;
    sparse[299] = 2.5f;
    return Table(
      "current_lvl", 12, "current_chapter", 3, "music_volume", 80f, "sound_volume", 55.5f,
      "music", true, "sound", false, "last_time", 1234.5678, "localization", "en",
      "type_level", ELevelType.Random, "game_difficulty", EGameDifficulty.Challenge,
      "state_lm", Game.Managers.LifesManager.LifesManager.EState.NotFull, "last_state", GameState.Menu,
      "levels_open_chest", new List<int> { 3, 7, 9, 11, 15 },
      "boosters", new[] { new BoosterPlayerSettings { Type = BoosterType.Acceleration, CountBooster = 2 }, null, null,
                          new BoosterPlayerSettings { Type = BoosterType.StartPack, CountBooster = 5 } },
      "bonus", new[] { new BonusPlayerSettings { CountBonus = 1, Type = BonusType.CancelTask, State = BonusState.Start } },
      "no_bonus", new BonusPlayerSettings[0],
      "rate_settings", new Game.Managers.RateManager.RateManager.Settings { IsRated = true, LastTime = 0.25 },
      "level_\u0441ompleted", completed, "puzzle_\u0441ompleted", completed, "cabinet", cabinet,
      "achievements", achievements, "active_storage_id", name,
      "reference_list", new[] { new SaveStorageReference { DisplayName = name, FileName = "Player.dat" } },
      "sparse", sparse, "few_nulls", new object[] { null, null, null, "x" }, "boosters_none", null,
      "long", 1234567890123L, "char", '\u00e9', "decimal", 12.345m, "decimal_scale", 1.50m,
      "datetime", new DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind.Utc), "timespan", TimeSpan.FromSeconds(90),
      "short", (short)-5, "ushort", (ushort)6, "uint", 7u, "ulong", 8ul, "sbyte", (sbyte)-9, "byte", (byte)10,
      "bytes", new byte[] { 1, 2, 3 }, "strings", new string[] { "a", null, name }, "doubles", new[] { 0.5, -1.0 },
      "text \"quoted\" \\ and \u0001", "line\nbreak");
  }

  static int[] Ints(int n) { int[] a = new int[n]; for (int i = 0; i < n; i++) a[i] = i * 7 - 3; return a; }
  static byte[] Bytes(int n) { byte[] a = new byte[n]; for (int i = 0; i < n; i++) a[i] = (byte)(i * 13); return a; }
  static double[] Doubles(int n) { double[] a = new double[n]; for (int i = 0; i < n; i++) a[i] = i / 3.0; return a; }
  static bool[] Bools(int n) { bool[] a = new bool[n]; for (int i = 0; i < n; i++) a[i] = i % 3 == 0; return a; }

  static void Golden(string dir, string name, PlayerPrefsSaveStorage table) {
    MemoryStream ms = new MemoryStream();
    new BinaryFormatter().Serialize(ms, table);
    byte[] buffer = ms.GetBuffer();  // whole capacity: the stored form
    File.WriteAllBytes(Path.Combine(dir, "nrbf-" + name + ".bin"), buffer);
    object back = new BinaryFormatter().Deserialize(new MemoryStream(ms.ToArray()));
    File.WriteAllText(Path.Combine(dir, "nrbf-" + name + ".txt"), Canonical.Table(back), new UTF8Encoding(false));
  }

  static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "read") return Read(args[1]);
    if (args.Length == 2 && args[0] == "golden") {
      string dir = args[1];
      Golden(dir, "profile", Profile());
      Golden(dir, "common", Common());
      Golden(dir, "mixed", Mixed());
      foreach (int n in new[] { 10, 1000, 1025, 3000 }) Golden(dir, "ints-" + n, Table("a", Ints(n)));
      Golden(dir, "bytes-5000", Table("a", Bytes(5000)));
      Golden(dir, "doubles-700", Table("a", Doubles(700)));
      Golden(dir, "bools-600", Table("a", Bools(600)));
      StringBuilder text = new StringBuilder();
      for (int i = 0; i < 300; i++) text.Append(i % 2 == 0 ? "\u0441" : "ab");
      Golden(dir, "text-600", Table("a", text.ToString()));
      return 0;
    }
    Console.Error.WriteLine("usage: GameData.exe read FILE | golden DIR");
    return 2;
  }
}
