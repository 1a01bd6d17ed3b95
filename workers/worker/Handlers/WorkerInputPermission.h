#pragma once

namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::UI::Windows {
class IOpenedWindows;
}

namespace Game::Entities::Worker::Handlers {

// Whether a press or a hold on a worker counts: in the briefing and in play while the game is not
// paused, and at any time while the tutorial window shows. The windows are optional; the tutorial
// is asked about only when the state or the pause would refuse.
bool IsWorkerInputAllowed(const Managers::GameManager::IGameManager& gameManager,
                          const Managers::GameManager::GamePauseManager& gamePauseManager,
                          const UI::Windows::IOpenedWindows* windowManager);

}  // namespace Game::Entities::Worker::Handlers
