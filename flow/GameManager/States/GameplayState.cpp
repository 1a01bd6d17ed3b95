/*
 * On entry, lifts the pause and then reports the level start to analytics, with the level number
 * taken from the analytics context and the kind of start from the active profile.
 */
#include "flow/GameManager/States/GameplayState.h"

#include "frame/GameManager/GamePauseManager.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

void GameplayState::Start() {
  _gamePauseManager.SetGamePaused(false);
  int level = _analyticsGlobalContext.GetCurrentLevel();
  auto* storage = _saveManager.GetActiveStorage();
  // With no active profile the level counts as Current, so it is reported through LevelStart.
  auto type = storage ? storage->GetTypeLevel() : LevelSettingsManager::ELevelType::Current;
  if (type == LevelSettingsManager::ELevelType::Current)
    _analytics.LevelStart(level);
  else
    _analytics.PreviousLevelStart(level);
}

}  // namespace Game::Managers::GameManager::States
