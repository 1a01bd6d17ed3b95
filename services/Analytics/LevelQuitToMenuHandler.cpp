/*
 * Listens for game state changes and turns a step from Gameplay to Menu into a quit event on the
 * analytics group.
 */
#include "services/Analytics/LevelQuitToMenuHandler.h"

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/AnalyticsLevelContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Analytics {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;

// The bus is used only here to subscribe; the other three references are kept for the callback.
LevelQuitToMenuHandler::LevelQuitToMenuHandler(DI::SignalBus& signalBus, IGameAnalyticsGroup& analytics,
                                               AnalyticsGlobalContext& globalContext,
                                               AnalyticsLevelContext& levelContext)
    : _analytics(analytics), _globalContext(globalContext), _levelContext(levelContext) {
  // The callback captures this, so it must not run after the handler is gone; Dispose ends the
  // subscription.
  _stateChanged = signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    // Both ends are checked, so reaching the menu from another state reports nothing.
    if (s.OldGameState != GameState::Gameplay || s.NewGameState != GameState::Menu) return;
    // Level and progress are read when the signal arrives, not at subscription.
    const int level = _globalContext.GetCurrentLevel();
    const int progress = _levelContext.GetCurrentSpentProgress();
    if (_levelContext.IsPreviousLevelPlaying())
      _analytics.PreviousLevelQuit(level, progress, ELevelQuitReason::QuitToMenu);
    else
      _analytics.LevelQuit(level, progress, ELevelQuitReason::QuitToMenu);
  });
}

void LevelQuitToMenuHandler::Dispose() { _stateChanged.Unsubscribe(); }

}  // namespace Game::Analytics
