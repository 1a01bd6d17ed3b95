#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/SaveValue.h"

namespace Engine {
class ILog;
}

namespace Game::Managers::LevelCompletedManager {

// Where the level records of a record ToRecord built sit in it, so that one finished level
// changes a few values instead of the whole record: per profile entry (in the record's order),
// its map and each level's record object.
struct LevelRecordGraph {
  struct Entry {
    Codec::Nrbf::ObjectPtr Levels;
    std::map<int32_t, Codec::Nrbf::ObjectPtr> Infos;
  };
  std::vector<Entry> Profiles;
};

// The level records as the profile storage keeps them under "level_сompleted": a
// LevelCompletedManager+Settings whose "CompletedLevel" is a List<ProfileInfo>; each ProfileInfo
// has its name as "<ProfileName>k__BackingField" and "ProfileData", a Dictionary<int, LevelInfo>.
class LevelCompletedRecord {
 public:
  static constexpr std::string_view Key = "level_\xD1\x81ompleted";
  static constexpr std::string_view ProfileInfoClass =
      "Game.Managers.LevelCompletedManager.LevelCompletedManager+ProfileInfo";
  static constexpr std::string_view LevelInfoClass =
      "Game.Managers.LevelCompletedManager.LevelCompletedManager+LevelInfo";

  // The stored form of `settings`; fills `graph` when given.
  static SaveManager::SaveRecord ToRecord(const LevelCompletedManager::Settings& settings, LevelRecordGraph* graph = nullptr);
  // Writes `info` into the record of its level in the profile entry `profile`, or appends it to the
  // entry's map when the level is new. False when the graph cannot take it (then build it anew).
  static bool Update(LevelRecordGraph& graph, size_t profile, const LevelCompletedManager::LevelInfo& info);
  // Reads what it can: a member of the wrong shape is logged with the key and the member's path and
  // keeps its default; an entry or a level that cannot be read at all is left out. A record with no
  // members (a new one) or none at all reads as no records, silently.
  static LevelCompletedManager::Settings FromRecord(const SaveManager::SaveRecord& record, Engine::ILog& log);
};

}  // namespace Game::Managers::LevelCompletedManager
