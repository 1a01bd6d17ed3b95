#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "platform/di/Subscription.h"
#include "services/SaveManager/SaveValue.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
class ISaveStorage;
}  // namespace Game::Managers::SaveManager

namespace Game::Managers::PuzzleManager {

// Where the player left one piece on the puzzle screen, as the screen stores it: "group" (the
// names of the pieces joined to it, a string array), "x", "y", "z" and "zrot" (floats).
using PositionTable = std::map<std::string, SaveManager::SaveValue>;

struct PuzzleRecordGraph;

// The profiles' jigsaw records: the levels whose piece each profile found, the chapters whose
// jigsaw it completed, and where it left each piece on the puzzle screen. Profiles are named by
// their display names, levels and chapters count from 0.
//
// A profile's entry lives in that profile's own storage, under "puzzle_сompleted": every call reads
// and writes the record of the storage of the profile it names (the active one when no profile has
// that name), so a profile switch never carries one profile's pieces into another's storage.
class PuzzleManager : public IPuzzleManager {
 public:
  struct PuzzleLevelInfo {
    // The profile's current chapter when the piece was found.
    int32_t Chapter = 0;
    bool IsPuzzle = false;
    int32_t Level = 0;
    friend bool operator==(const PuzzleLevelInfo&, const PuzzleLevelInfo&) = default;
  };
  struct ProfileInfo {
    // Chapters whose jigsaw is complete (always true).
    std::map<int32_t, bool> PuzzleCompletedData;
    // Levels whose piece was found.
    std::map<int32_t, PuzzleLevelInfo> PuzzleLevelData;
    // Where each level's piece was left on the puzzle screen.
    std::map<int32_t, PositionTable> PuzzlePartsPositions;
    std::string ProfileName;
    friend bool operator==(const ProfileInfo&, const ProfileInfo&) = default;
  };
  // The saved record: one entry per profile, matched by name, first match.
  struct Settings {
    std::vector<ProfileInfo> PuzzlesData;
    friend bool operator==(const Settings&, const Settings&) = default;
  };

  PuzzleManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus);
  // As above, warning in `log` about a stored record it cannot read.
  PuzzleManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus, Engine::ILog& log);
  virtual ~PuzzleManager();

  // True while a gamepad is attached: the puzzle screen's pieces then follow the gamepad cursor.
  bool IsCursorEnabled = false;

  // A copy of the profile's entry; an empty one under its name when it has none.
  ProfileInfo GetProfileInfo(const std::string& profileName) const;
  void CollectPuzzleOnLevel(int level, const std::string& profileName);
  // Puts the level's entry in the profile's record, replacing an earlier one; stored with the next
  // change that stores.
  void SetProfilePuzzleLevelInfo(const std::string& profileName, const PuzzleLevelInfo& levelInfo);
  bool CheckPuzzleCollectedOnLevel(const std::string& profileName, int level) const override;
  bool IsLevelGetPuzzlePart(const std::string& profileName, int level) const override;
  int GetPuzzleCollectedCount(const std::string& profileName) const;
  int GetPuzzleCompleteToChapters(const std::string& profileName, int chapter) const override;
  void SetPuzzleCompleted(const std::string& profileName, int chapter);
  // Whether the profile has completed the chapter's jigsaw.
  virtual bool IsPuzzleCompleted(const std::string& profileName, int chapter) const;
  void SavePuzzlePartPosition(const PositionTable& table, const std::string& profileName, int level);
  bool isPartPositionContainsKey(const std::string& profileName, int level) const;
  // The stored table of the level's piece; an empty table when none is stored.
  PositionTable GetPositionTable(const std::string& profileName, int level) const;
  virtual void Dispose();

 protected:
  // Test stand-ins that answer the queries themselves.
  PuzzleManager();

 private:
  SaveManager::ISaveStorage* StorageOf(const std::string& profileName) const;
  // The record of the storage that keeps `profileName`'s entry, read again only when the stored
  // record is no longer the one read or written last.
  Settings& Load(const std::string& profileName) const;
  const ProfileInfo* Find(const std::string& profileName) const;
  // The profile's entry, made when missing; its index in `settings`.
  size_t Entry(Settings& settings, const std::string& profileName);
  // Stores the whole record Load gave for `storage`.
  void Store(SaveManager::ISaveStorage* storage, Settings& settings);
  // The achievement events for the profile's number of pieces.
  void CheckAchievements(const std::string& profileName) const;

  SaveManager::ISaveManager* _saveManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Engine::ILog* _log = nullptr;
  // The record last read or written, where it came from (the storage and the stored object, held so
  // that a newer record can never take its address), and where its position tables sit in that
  // object when this manager built it.
  mutable Settings _settings;
  mutable SaveManager::ISaveStorage* _storage = nullptr;
  mutable SaveManager::SaveRecord _stored;
  mutable std::unique_ptr<PuzzleRecordGraph> _graph;
  // _settings holds a change its stored object lacks.
  mutable bool _changed = false;
  // _settings was read from a storage without the record (a new one each time it is asked for).
  mutable bool _readAbsent = false;
  // The records kept while there is no storage at all.
  mutable Settings _unsaved;
  DI::Subscription _gamepadAttached;
  DI::Subscription _gamepadDisconnected;
};

}  // namespace Game::Managers::PuzzleManager
