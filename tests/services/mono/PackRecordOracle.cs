// Mono's BinaryFormatter on the level packs record ("packs_settings") of a profile, with the record
// classes in the game's own shapes.
//   mono GameData.exe read FILE    FILE holds one stored text; print the table canonically
//   mono GameData.exe write DIR    write one profile per case: DIR/packs-CASE.b64 (the stored text) and
//                                  DIR/packs-CASE.txt (what Mono reads back)
// Build: mcs -nologo -out:GameData.exe PackRecordOracle.cs ../../platform/codec/mono/GameClasses.cs
//        ../../platform/codec/mono/Canonical.cs
// The output must be named GameData.exe: its assembly name is the library name the tables carry.
// The committed tests/services/data/mono-packs-*.b64 and .txt came from: mono GameData.exe write DIR
// (Mono 6.8.0.105), each file renamed with the prefix "mono-".
using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using Game.Managers.PackManager;
using Game.Managers.PackManager.Collectors;
using Game.Managers.SaveManager.PlayerPrefsManager;

namespace Game.Managers.PackManager {
  public class LevelPack {
    [Serializable] public class Settings {
      public int Number;
      public string Version;
      public string MainCheckSum;
      public string SettingsCheckSum;
      public bool IsStreamingAssets;
    }
  }
}
namespace Game.Managers.PackManager.Collectors {
  public class LevelPacksCollector {
    [Serializable] public class Settings {
      public bool IsLoadingAllLevelPack;
      public LevelPack.Settings[] PackSettings;
    }
  }
}

static class PackRecordOracle {
  // A profile table holding the record, as the collector stores it.
  static void Store(string dir, string name, LevelPacksCollector.Settings record) {
    PlayerPrefsSaveStorage table = new PlayerPrefsSaveStorage();
    table.Data["current_lvl"] = 31;
    table.Data["packs_settings"] = record;
    Canonical.Store(dir, name, table);
  }

  static LevelPack.Settings Pack(int number, string version, string main, string settings, bool packaged) {
    return new LevelPack.Settings { Number = number, Version = version, MainCheckSum = main,
                                    SettingsCheckSum = settings, IsStreamingAssets = packaged };
  }

  static int Write(string dir) {
    // A first start: the packaged pack 1, not yet checked.
    Store(dir, "packs-first", new LevelPacksCollector.Settings {
      PackSettings = new[] { Pack(1, "1.0", null, null, true) } });
    // Every pack asked for; pack 3 from an older version, pack 2 after it. The game version is one
    // string object, so Mono writes it once and refers to it.
    string version = string.Concat("1.", "0");
    Store(dir, "packs-all", new LevelPacksCollector.Settings {
      IsLoadingAllLevelPack = true,
      PackSettings = new[] {
        Pack(1, version, "0F343B0931126A20F133D67C2B018A3B", "C4CA4238A0B923820DCC509A6F75849B", true),
        Pack(3, "0.9", "ECCBC87E4B5CE2FE28308FD9F2A7BAF3", "A87FF679A2F3E71D9181A67B7542122C", false),
        Pack(2, version, "C81E728D9D4C2F636F067F89CC14862C", "E4DA3B7FBBCE2345D7772B0674A318D5", false) } });
    // Nothing loaded yet while every pack is asked for.
    Store(dir, "packs-empty", new LevelPacksCollector.Settings {
      IsLoadingAllLevelPack = true, PackSettings = new LevelPack.Settings[0] });
    // A record whose array was never made.
    Store(dir, "packs-null", new LevelPacksCollector.Settings());
    return 0;
  }

  static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "read") return Canonical.ReadStored(args[1]);
    if (args.Length == 2 && args[0] == "write") return Write(args[1]);
    Console.Error.WriteLine("usage: GameData.exe read FILE | write DIR");
    return 2;
  }
}
