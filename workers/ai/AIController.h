#pragma once
#include <deque>
#include <memory>
#include <string>

#include "platform/di/ITickable.h"

namespace Game::Entities::Workers {
class IAIFacade;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager

namespace Game::AI {

class AITask;

// A worker's queue of AI steps, first in, first out. Each frame it runs the head step until it
// reports completion, then starts the next at once, so steps that complete on their first tick all
// run in one frame. It stands still while the game is paused, except when the level is won. The
// controller owns its steps; one in the worker's scope.
class AIController final : public DI::ITickable {
 public:
  AIController(Entities::Workers::IAIFacade& aiFacade, Managers::GameManager::IGameManager& gameManager,
               Managers::GameManager::GamePauseManager& gamePauseManager);
  ~AIController() override;

  // Appends the step; it starts when it reaches the head.
  void PushTask(std::unique_ptr<AITask> task);
  // Empties the queue from the head; each running step gets its Stop right after it is removed, the
  // others are dropped unstarted, also those that such a Stop pushes.
  void Reset();
  // The sum of the queued steps' remaining times in queue order; 3.4028235e38 for an empty queue.
  float GetLastTimeCurrentTask() const;
  // Passes the event to the head step; nothing on an empty queue.
  void SendEvent(const std::string& ev);
  int GetTaskCount() const { return static_cast<int>(_queue.size()); }

  void Tick() override;

 private:
  // Shared so that a step that resets its own queue outlives the reset until its call returns.
  std::deque<std::shared_ptr<AITask>> _queue;
  Entities::Workers::IAIFacade& _aiFacade;
  Managers::GameManager::IGameManager& _gameManager;
  Managers::GameManager::GamePauseManager& _gamePauseManager;
};

}  // namespace Game::AI
