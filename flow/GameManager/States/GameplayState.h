/*
 * Declares the state whose work is all done in Start, from four services passed in by reference.
 * It keeps the base class's empty Tick and Dispose and its CanLeave, so it does nothing per frame
 * and never refuses a change of state.
 */
#pragma once
#include "flow/GameManager/States/GameStateEntity.h"

namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Analytics {
class IGameAnalyticsGroup;
class AnalyticsGlobalContext;
}  // namespace Game::Analytics
namespace Game::Managers::GameManager {
class GamePauseManager;
}

namespace Game::Managers::GameManager::States {

// Play: lifts the pause and reports the level start.
class GameplayState final : public GameStateEntity {
 public:
  GameplayState(GamePauseManager& gamePauseManager, SaveManager::ISaveManager& saveManager,
                Analytics::IGameAnalyticsGroup& analytics, Analytics::AnalyticsGlobalContext& analyticsGlobalContext)
      : _gamePauseManager(gamePauseManager),
        _saveManager(saveManager),
        _analytics(analytics),
        _analyticsGlobalContext(analyticsGlobalContext) {}
  void Start() override;

 private:
  // None of these services is owned; they have to outlive the entity, which is made anew on each
  // entry.
  GamePauseManager& _gamePauseManager;
  SaveManager::ISaveManager& _saveManager;
  Analytics::IGameAnalyticsGroup& _analytics;
  Analytics::AnalyticsGlobalContext& _analyticsGlobalContext;
};

}  // namespace Game::Managers::GameManager::States
