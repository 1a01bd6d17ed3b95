#include "rules/RateManager/RateManager.h"

#include <algorithm>

namespace Game::Managers::RateManager {

bool RateManager::IsRateLevel(int32_t level) const {
  return std::find(_settings.Levels.begin(), _settings.Levels.end(), level) != _settings.Levels.end();
}

}  // namespace Game::Managers::RateManager
