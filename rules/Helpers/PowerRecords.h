#pragma once
#include <vector>

#include "kernel/BonusManager/BonusPlayerSettings.h"
#include "kernel/BoosterManager/BoosterPlayerSettings.h"
#include "services/SaveManager/SaveValue.h"

namespace Engine {
class ILog;
}

namespace Game::Helpers {

// The saved arrays of the owned powers, BonusPlayerSettings[] under "bonus" and
// BoosterPlayerSettings[] under "boosters", in the shape the stored tables give them.
//
// Reading keeps the records in saved order and skips what cannot be a record (an empty slot, an
// object of another class, a kind outside the enumeration: logged); a repeated kind is kept too,
// and the owner takes the first of each kind.
class PowerRecords {
 public:
  static std::vector<Managers::BonusManager::BonusPlayerSettings> ReadBonuses(
      const Managers::SaveManager::SaveRecordArray& array, Engine::ILog& log);
  static Managers::SaveManager::SaveRecordArray WriteBonuses(
      const std::vector<Managers::BonusManager::BonusPlayerSettings>& records);
  static std::vector<Managers::BoosterManager::BoosterPlayerSettings> ReadBoosters(
      const Managers::SaveManager::SaveRecordArray& array, Engine::ILog& log);
  static Managers::SaveManager::SaveRecordArray WriteBoosters(
      const std::vector<Managers::BoosterManager::BoosterPlayerSettings>& records);
};

}  // namespace Game::Helpers
