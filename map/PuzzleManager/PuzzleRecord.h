#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "map/PuzzleManager/PuzzleManager.h"
#include "services/SaveManager/SaveValue.h"

namespace Engine {
class ILog;
}

namespace Game::Managers::PuzzleManager {

// Where the position tables of a record ToRecord built sit in it, so that storing one piece's
// position changes one value instead of the whole record: per profile entry (in the record's
// order), its map of position tables and the pair of each level in it.
struct PuzzleRecordGraph {
  struct Entry {
    Codec::Nrbf::ObjectPtr Positions;
    std::map<int32_t, Codec::Nrbf::ObjectPtr> Pairs;
  };
  std::vector<Entry> Profiles;
};

// The jigsaw records as the profile storage keeps them under "puzzle_сompleted": a
// PuzzleManager+Settings whose "PuzzlesData" is a List<ProfileInfo>; each ProfileInfo holds
// "PuzzleCompletedData" (Dictionary<int, bool>), "PuzzleLevelData" (Dictionary<int,
// PuzzleLevelInfo>), "PuzzlePartsPositions" (Dictionary<int, Hashtable>) and its name as
// "<ProfileName>k__BackingField".
class PuzzleRecord {
 public:
  static constexpr std::string_view Key = "puzzle_\xD1\x81ompleted";
  static constexpr std::string_view ProfileInfoClass = "Game.Managers.PuzzleManager.PuzzleManager+ProfileInfo";
  static constexpr std::string_view LevelInfoClass = "Game.Managers.PuzzleManager.PuzzleManager+PuzzleLevelInfo";

  // The stored form of `settings`; fills `graph` when given.
  static SaveManager::SaveRecord ToRecord(const PuzzleManager::Settings& settings, PuzzleRecordGraph* graph = nullptr);
  // Puts `table` as the level's position table into the profile entry `profile`, replacing the old
  // one or joining the map as Dictionary.Add would. False when the graph cannot take it (then build
  // the record anew).
  static bool UpdatePosition(PuzzleRecordGraph& graph, size_t profile, int32_t level, const PositionTable& table);
  // A position table as a Hashtable, and back: a key that is no text is logged and left out.
  static SaveManager::SaveRecord ToHashtable(const PositionTable& table);
  // Reads what it can: a member of the wrong shape is logged with the key and the member's path and
  // keeps its default; an entry, a level or a table that cannot be read at all is left out. A record
  // of another class reads as empty (logged); one with no members (a new one) or none at all reads
  // as empty, silently.
  static PuzzleManager::Settings FromRecord(const SaveManager::SaveRecord& record, Engine::ILog& log);
};

}  // namespace Game::Managers::PuzzleManager
