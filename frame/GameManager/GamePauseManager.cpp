/*
 * Stores the pause flag before firing the signal, so a handler that asks GamePaused() reads the
 * new value.
 */
#include "frame/GameManager/GamePauseManager.h"

#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::GameManager {

void GamePauseManager::SetGamePaused(bool paused) {
  _gamePaused = paused;
  _signalBus.Fire(Signals::GamePauseChangedSignal{paused});
}

}  // namespace Game::Managers::GameManager
