#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rules/AchievementManager/AchievementManager.h"
#include "services/SaveManager/SaveValue.h"

namespace Game::Managers::AchievementManager {

// The achievement records as a profile storage keeps them: an AchievementManager+Settings whose
// "AchievementData" is a List<ProfileInfo>; each ProfileInfo has "ProfileName", "AchievementData"
// (Dictionary<string, AchievementInfo>) and "SpellUsageData" (Dictionary<ESpellType, bool>).
// Where each achievement's record sits in a record ToRecord built (per profile entry, in order), so
// that a progress changes two values in place instead of the whole record.
struct AchievementRecordGraph {
  std::vector<std::map<std::string, Codec::Nrbf::ObjectPtr>> Profiles;
};

class AchievementRecord {
 public:
  static constexpr std::string_view ProfileInfoClass = "Game.Managers.AchievementManager.AchievementManager+ProfileInfo";
  static constexpr std::string_view AchievementInfoClass =
      "Game.Managers.AchievementManager.AchievementManager+AchievementInfo";
  static constexpr std::string_view SpellTypeClass = "Game.Managers.SpellManager.ESpellType";

  static SaveManager::SaveRecord ToRecord(const AchievementManager::Settings& settings,
                                          AchievementRecordGraph* graph = nullptr);
  // Writes `info` into its place in the graph; false when the graph has no place for it.
  static bool Update(AchievementRecordGraph& graph, size_t profile, const AchievementManager::AchievementInfo& info);
  // Reads what it can; what cannot be read is left out with a warning. A new (memberless) or absent
  // record reads as no records.
  static AchievementManager::Settings FromRecord(const SaveManager::SaveRecord& record, Engine::ILog& log);
};

}  // namespace Game::Managers::AchievementManager
