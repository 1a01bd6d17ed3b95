/*
 * Turns a pause or a quit of the application into a level quit event. Both callbacks lead to
 * OnQuit, which checks the game state, reads the level number and progress from the two contexts,
 * sends the event that fits the kind of level, and flushes.
 */
#include "services/Analytics/ApplicationLevelContextQuitHandler.h"

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "platform/core/Engine.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/AnalyticsLevelContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Analytics {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::ApplicationPauseSignal;

ApplicationLevelContextQuitHandler::ApplicationLevelContextQuitHandler(
    IGameAnalyticsGroup& analytics, Managers::GameManager::IGameManager& gameManager,
    AnalyticsGlobalContext& globalContext, AnalyticsLevelContext& levelContext, DI::SignalBus& signalBus,
    Engine::Engine& engine)
    : _analytics(analytics), _gameManager(gameManager), _globalContext(globalContext), _levelContext(levelContext) {
  _pause = signalBus.Subscribe<ApplicationPauseSignal>([this](const ApplicationPauseSignal& s) {
    // The signal is also sent with the flag unset, which must not report a quit.
    if (s.Flag) OnQuit();
  });
  _quit = engine.AddQuitListener([this] { OnQuit(); });
}

// Both callbacks hold this handler's address, and the bus and the engine outlive it, so they must
// be released when the level goes.
void ApplicationLevelContextQuitHandler::Dispose() {
  _pause.Unsubscribe();
  _quit.Unsubscribe();
}

void ApplicationLevelContextQuitHandler::OnQuit() {
  const GameState state = _gameManager.GetCurrentState();
  // In other states there is no level to report, and flushing is left to ApplicationQuitHandler.
  if (state != GameState::Gameplay && state != GameState::PreGameplay) return;
  const int level = _globalContext.GetCurrentLevel();
  const int progress = _levelContext.GetCurrentSpentProgress();
  // With a stored level of 4, a replayed previous level is sent as PreviousLevelQuit with 4, the
  // current one as LevelQuit with 5.
  if (_levelContext.IsPreviousLevelPlaying())
    _analytics.PreviousLevelQuit(level, progress, ELevelQuitReason::CloseApp);
  else
    _analytics.LevelQuit(level, progress, ELevelQuitReason::CloseApp);
  // The application-wide flush has already run for this signal (its handler was there first), and
  // the application may never come back: hand the quit to the services now.
  _analytics.Flush();
}

}  // namespace Game::Analytics
