#include "workers/ai/AIController.h"

#include <limits>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "workers/ai/AITask.h"

namespace Game::AI {

using Managers::GameManager::GameState;

AIController::AIController(Entities::Workers::IAIFacade& aiFacade, Managers::GameManager::IGameManager& gameManager,
                           Managers::GameManager::GamePauseManager& gamePauseManager)
    : _aiFacade(aiFacade), _gameManager(gameManager), _gamePauseManager(gamePauseManager) {}

AIController::~AIController() = default;

void AIController::PushTask(std::unique_ptr<AITask> task) {
  if (task) _queue.push_back(std::move(task));
}

void AIController::Reset() {
  // From the head, one at a time: a Stop may push steps, which this same loop then drops.
  while (!_queue.empty()) {
    std::shared_ptr<AITask> task = std::move(_queue.front());
    _queue.pop_front();
    if (task->IsRunning()) task->Stop(_aiFacade);
  }
}

float AIController::GetLastTimeCurrentTask() const {
  if (_queue.empty()) return std::numeric_limits<float>::max();
  // In single precision and in queue order: two steps that cannot say sum to infinity.
  float sum = 0;
  for (const auto& task : _queue) sum += task->LastTime();
  return sum;
}

void AIController::SendEvent(const std::string& ev) {
  if (!_queue.empty()) _queue.front()->SendEvent(ev);
}

void AIController::Tick() {
  if (_gamePauseManager.IsPaused() && _gameManager.GetCurrentState() != GameState::Victory) return;
  // The queue is read afresh after every call into a step: a step may push onto it or reset it.
  while (!_queue.empty()) {
    const std::shared_ptr<AITask> task = _queue.front();
    if (!task->IsRunning()) {
      task->Start(_aiFacade);
      // A step that reset the queue as it started was stopped by that reset; go on with whatever
      // the queue holds now.
      if (_queue.empty() || _queue.front() != task) continue;
    }
    if (!task->Tick(_aiFacade)) return;
    // Only the step itself leaves the head, and is stopped once. A step that reset its own queue
    // during its tick was stopped by the reset already, and the head is now a step it pushed, which
    // must wait for its own start.
    if (!_queue.empty() && _queue.front() == task) {
      _queue.pop_front();
      task->Stop(_aiFacade);
    }
  }
}

}  // namespace Game::AI
