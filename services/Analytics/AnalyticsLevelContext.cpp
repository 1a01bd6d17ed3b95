#include "services/Analytics/AnalyticsLevelContext.h"

#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Analytics {

bool AnalyticsLevelContext::IsPreviousLevelPlaying() const {
  auto* storage = _saveManager.GetActiveStorage();
  return storage && storage->GetTypeLevel() != Managers::LevelSettingsManager::ELevelType::Current;
}

}  // namespace Game::Analytics
