#pragma once
#include <string_view>

#include "rules/AchievementManager/AchievementManager.h"
#include "services/SaveManager/SaveValue.h"

namespace Game::Managers::AchievementManager {

// The achievement records as a profile storage keeps them: an AchievementManager+Settings whose
// "AchievementData" is a List<ProfileInfo>; each ProfileInfo has "ProfileName", "AchievementData"
// (Dictionary<string, AchievementInfo>) and "SpellUsageData" (Dictionary<ESpellType, bool>).
class AchievementRecord {
 public:
  static constexpr std::string_view ProfileInfoClass = "Game.Managers.AchievementManager.AchievementManager+ProfileInfo";
  static constexpr std::string_view AchievementInfoClass =
      "Game.Managers.AchievementManager.AchievementManager+AchievementInfo";
  static constexpr std::string_view SpellTypeClass = "Game.Managers.SpellManager.ESpellType";

  static SaveManager::SaveRecord ToRecord(const AchievementManager::Settings& settings);
  // Reads what it can; what cannot be read is left out with a warning. A new (memberless) or absent
  // record reads as no records.
  static AchievementManager::Settings FromRecord(const SaveManager::SaveRecord& record, Engine::ILog& log);
};

}  // namespace Game::Managers::AchievementManager
