/*
 * Works out the reported level number afresh from the active storage on each call, so a profile
 * switch shows at once.
 */
#include "services/Analytics/AnalyticsGlobalContext.h"

#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Analytics {

int AnalyticsGlobalContext::GetCurrentLevel() const {
  auto* storage = _saveManager.GetActiveStorage();
  if (!storage) return 0;
  int level = storage->GetCurrentLevel();
  if (storage->GetTypeLevel() == Managers::LevelSettingsManager::ELevelType::Previous) return level;
  // A stored 4 is reported as 5.
  return level + 1;
}

}  // namespace Game::Analytics
