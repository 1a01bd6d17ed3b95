// The same profile table through Mono's BinaryFormatter, timed inside one Mono process.
//   mono SavesBench.exe FILE ITERATIONS   FILE holds a stored table (our Base64 text); prints
//                                         "write_ns=W read_ns=R roundtrip_ns=T" per round trip
// A round trip is what the save manager does to one table: serialise into a memory stream, Base64 of
// the whole buffer; then Base64 back and deserialise. The classes carry the game's names with the
// record shapes bench/saves/SavesBench.cpp writes. Build: mcs -nologo -out:GameData.exe MonoSavesBench.cs
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Game.Managers.SaveManager {
  [Serializable] public class FileSaveStorage { public Hashtable Data = new Hashtable(); }
}
namespace Game.Managers.SaveManager.PlayerPrefsManager {
  [Serializable] public class PlayerPrefsSaveStorage : Game.Managers.SaveManager.FileSaveStorage { }
}
namespace Game.Managers.LevelSettingsManager { public enum ELevelType { Current = 0, Previous = 1, Random = 2 } }
namespace Game.Managers.GameManager {
  public enum EGameDifficulty { Challenge = 0, Hard = 1, Relax = 2 }
  public enum GameState { Empty = 0, Gameplay = 8 }
}
namespace Game.Managers.LifesManager { public class LifesManager { public enum EState { Full = 0, NotFull = 1, Infinity = 2 } } }
namespace Game.Managers.BoosterManager {
  public enum BoosterType { Acceleration = 0, StartPack = 1, Upgrade = 2 }
  [Serializable] public class BoosterPlayerSettings { public BoosterType Type; public int CountBooster; }
}
namespace Game.Managers.BonusManager {
  public enum BonusType { MultifunctionalHammer = 0, CancelTask = 1 }
  public enum BonusState { Stop = 0, Start = 1 }
  [Serializable] public class BonusPlayerSettings { public int CountBonus; public BonusType Type; public BonusState State; }
}
namespace Game.Managers.PackManager.Collectors {
  public class LevelPacksCollector {
    [Serializable] public class Settings { public List<int> LoadedPacks; public string Version; }
  }
}
namespace Game.Managers.LevelCompletedManager {
  public class LevelCompletedManager {
    [Serializable] public class LevelInfo {
      public int Chapter; public bool FxMapActivity; public int IsStar; public int Level; public int Score; public float Time;
    }
    [Serializable] public class ProfileInfo {
      public string ProfileName { get; set; }
      public Dictionary<int, LevelInfo> ProfileData;
    }
    [Serializable] public class Settings { public List<ProfileInfo> CompletedLevel; }
  }
}
namespace Game.Managers.PuzzleManager {
  public class PuzzleManager {
    [Serializable] public class Settings { public string ProfileName { get; set; } public List<int> Pieces; }
  }
}
namespace Game.Managers.AchievementManager {
  public class AchievementManager {
    [Serializable] public class Settings { public string ProfileName { get; set; } public Dictionary<int, int> Progress; }
  }
}
namespace Game.Managers.Cabinet {
  public class CabinetManager {
    [Serializable] public class Settings { public string ProfileName { get; set; } public List<int> Items; }
  }
}

static class SavesBench {
  static int Main(string[] args) {
    if (args.Length != 2) { Console.Error.WriteLine("usage: SavesBench.exe FILE ITERATIONS"); return 2; }
    BinaryFormatter formatter = new BinaryFormatter();
    object table = formatter.Deserialize(new MemoryStream(Convert.FromBase64String(File.ReadAllText(args[0]).Trim())));
    int iterations = int.Parse(args[1]);
    string text = null;
    for (int i = 0; i < 200; i++) {  // warm the JIT up
      MemoryStream warm = new MemoryStream();
      formatter.Serialize(warm, table);
      text = Convert.ToBase64String(warm.GetBuffer());
      formatter.Deserialize(new MemoryStream(Convert.FromBase64String(text)));
    }
    Stopwatch write = new Stopwatch(), read = new Stopwatch();
    for (int i = 0; i < iterations; i++) {
      write.Start();
      MemoryStream ms = new MemoryStream();
      formatter.Serialize(ms, table);
      text = Convert.ToBase64String(ms.GetBuffer());
      write.Stop();
      read.Start();
      object back = formatter.Deserialize(new MemoryStream(Convert.FromBase64String(text)));
      read.Stop();
      if (back == null) return 1;
    }
    double perTick = 1e9 / Stopwatch.Frequency / iterations;
    double w = write.ElapsedTicks * perTick, r = read.ElapsedTicks * perTick;
    Console.WriteLine("write_ns=" + w.ToString("F0") + " read_ns=" + r.ToString("F0") + " roundtrip_ns=" + (w + r).ToString("F0") +
                      " stored_chars=" + text.Length);
    return 0;
  }
}
