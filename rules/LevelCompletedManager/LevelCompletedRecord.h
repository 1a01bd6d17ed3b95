#pragma once
#include <string_view>

#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/SaveValue.h"

namespace Engine {
class ILog;
}

namespace Game::Managers::LevelCompletedManager {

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

  static SaveManager::SaveRecord ToRecord(const LevelCompletedManager::Settings& settings);
  // Reads what it can: a member of the wrong shape is logged with the key and the member's path and
  // keeps its default; an entry or a level that cannot be read at all is left out. A record with no
  // members (a new one) or none at all reads as no records, silently.
  static LevelCompletedManager::Settings FromRecord(const SaveManager::SaveRecord& record, Engine::ILog& log);
};

}  // namespace Game::Managers::LevelCompletedManager
