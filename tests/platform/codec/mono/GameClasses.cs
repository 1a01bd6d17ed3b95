// The game's saved classes under their full names, so BinaryFormatter binds the names our tables carry.
// The record fields here are test shapes: a save table entry is only checked value for value.
using System;
using System.Collections;
using System.Collections.Generic;

namespace Game.Managers.SaveManager {
  [Serializable] public class FileSaveStorage { public Hashtable Data = new Hashtable(); }
  [Serializable] public class SaveStorageReference { public string DisplayName; public string FileName; }
}
namespace Game.Managers.SaveManager.PlayerPrefsManager {
  [Serializable] public class PlayerPrefsSaveStorage : Game.Managers.SaveManager.FileSaveStorage { }
}
namespace Game.Managers.LevelSettingsManager {
  public enum ELevelType { Current = 0, Previous = 1, Random = 2 }
}
namespace Game.Managers.GameManager {
  public enum EGameDifficulty { Casual = 0, Challenge = 1 }
  public enum GameState { Empty = 0, Menu = 1, Gameplay = 2 }
}
namespace Game.Managers.LifesManager {
  public class LifesManager { public enum EState { Full = 0, NotFull = 1, Infinity = 2 } }
}
namespace Game.Managers.RateManager {
  public class RateManager {
    [Serializable] public class Settings { public bool IsRated; public bool IsFirstRateEvent; public double LastTime; }
  }
}
namespace Game.Managers.BoosterManager {
  public enum BoosterType { Acceleration = 0, StartPack = 1 }
  [Serializable] public class BoosterPlayerSettings { public BoosterType Type; public int CountBooster; }
}
namespace Game.Managers.BonusManager {
  public enum BonusType { MultifunctionalHammer = 0, CancelTask = 1 }
  public enum BonusState { Stop = 0, Start = 1 }
  [Serializable] public class BonusPlayerSettings { public int CountBonus; public BonusType Type; public BonusState State; }
}
namespace Game.Managers.Cabinet {
  [Serializable] public class ProfileInfo {
    public string ProfileName { get; set; }
    public int Level;
    public float Ratio;
    public Dictionary<int, bool> Opened;
    public Dictionary<string, int> Counts;
    public int[] Stars;
  }
  public class CabinetManager {
    [Serializable] public class Settings { public List<ProfileInfo> CabinetData = new List<ProfileInfo>(); }
  }
}
namespace Game.Managers.LevelCompletedManager {
  public class LevelCompletedManager {
    [Serializable] public class Settings {
      public List<Game.Managers.Cabinet.ProfileInfo> CompletedLevel = new List<Game.Managers.Cabinet.ProfileInfo>();
    }
  }
}
namespace Game.Managers.AchievementManager {
  public class AchievementManager {
    [Serializable] public class Settings {
      public string ProfileName { get; set; }
      public Dictionary<Game.Managers.LevelSettingsManager.ELevelType, int> ByType;
      public Dictionary<string, object> Extra;
      public List<string> Names;
      public Game.Managers.LevelSettingsManager.ELevelType LastType;
    }
  }
}
