/*
 * Flushes the analytics group on pause and on quit, whatever the game state, and sends no event of
 * its own.
 */
#include "services/Analytics/ApplicationQuitHandler.h"

#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "platform/core/Engine.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Analytics {

using Managers::GameManager::Signals::ApplicationPauseSignal;

ApplicationQuitHandler::ApplicationQuitHandler(IGameAnalyticsGroup& analytics, DI::SignalBus& signalBus,
                                               Engine::Engine& engine)
    : _analytics(analytics) {
  _pause = signalBus.Subscribe<ApplicationPauseSignal>([this](const ApplicationPauseSignal& s) {
    if (s.Flag) _analytics.Flush();
  });
  // Listened for separately, so the flush on quitting does not rely on a pause signal coming
  // first.
  _quit = engine.AddQuitListener([this] { _analytics.Flush(); });
}

// Both callbacks use this handler, so they must end before it does.
void ApplicationQuitHandler::Dispose() {
  _pause.Unsubscribe();
  _quit.Unsubscribe();
}

}  // namespace Game::Analytics
