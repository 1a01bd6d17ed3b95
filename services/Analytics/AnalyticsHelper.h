#pragma once
#include <cstdint>

#include "kernel/BoosterManager/BoosterType.h"
#include "services/Analytics/AnalyticsEnums.h"

namespace Game::Managers::BonusManager {
// Defined with the bonuses, above this layer; the conversion needs none of its values.
enum class BonusType : int32_t;
}  // namespace Game::Managers::BonusManager

namespace Game::Analytics {

// The item types under which boosters and bonuses are reported.
class AnalyticsHelper {
 public:
  AnalyticsHelper() = delete;
  // SpeedMultiplier for Acceleration, ResourcesMultiplier for every other booster.
  static EAnalyticsItemType ConvertType(Managers::BoosterManager::BoosterType type) {
    return type == Managers::BoosterManager::BoosterType::Acceleration ? EAnalyticsItemType::SpeedMultiplier
                                                                       : EAnalyticsItemType::ResourcesMultiplier;
  }
  // Every bonus is reported as the hammer.
  static EAnalyticsItemType ConvertType(Managers::BonusManager::BonusType) { return EAnalyticsItemType::Hammer; }
};

}  // namespace Game::Analytics
