/*
 * Decides from the game state, the pause and the tutorial window whether the player's input on a
 * worker counts.
 */
#include "workers/worker/Handlers/WorkerInputPermission.h"

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/WindowManager/IOpenedWindows.h"

namespace Game::Entities::Worker::Handlers {

bool IsWorkerInputAllowed(const Managers::GameManager::IGameManager& gameManager,
                          const Managers::GameManager::GamePauseManager& gamePauseManager,
                          const UI::Windows::IOpenedWindows* windowManager) {
  using Managers::GameManager::GameState;
  const GameState state = gameManager.GetCurrentState();
  if ((state == GameState::PreGameplay || state == GameState::Gameplay) && !gamePauseManager.IsPaused()) return true;
  // Reached in Gameplay too when the game is paused: with the tutorial window showing the answer
  // is then true, and with a null windowManager it is false.
  return windowManager && windowManager->IsTutorialWindowShowing();
}

}  // namespace Game::Entities::Worker::Handlers
