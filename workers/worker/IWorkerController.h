#pragma once
#include <memory>

#include "kernel/Workers/ITotemEffectProvider.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}
namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Entities::Workers {

// What is asked of one worker, turned into steps on its AI queue: a task from the task manager, the
// walk home, the teleport home of a cut-off worker, the player's drag, the end-of-level walk, fleeing.
// Each worker has its own; the worker kinds replace some of it.
class IWorkerController : public ITotemEffectProvider {
 public:
  virtual void RunTask(std::shared_ptr<Managers::TaskManager::Task> task) = 0;
  // Seconds the queued steps still need; the largest float for an empty queue.
  virtual float GetLastTimeCurrentTask() const = 0;
  virtual void StartExitSequence(Engine::GameObject* target) = 0;
  // Stops the walking sound, frees the worker, forgets the carried yield and the current task
  // (WorkerFreeSignal when it had one and `withCallback`), then clears the queue.
  virtual void CancelTask(bool withCallback) = 0;
  virtual void GoToSpawnPoint(Engine::Vec3 point) = 0;
  // A join delay of n × `delay` when n > 1 workers are on the task, this one included.
  virtual void GoToWorkInDelayTask(std::shared_ptr<Managers::TaskManager::Task> task, float delay) = 0;
  virtual void GoHomeTask(float delay) = 0;
  // `lastPosition`: where the worker stood when the drag began.
  virtual void DragAndDrop(Engine::Vec3 lastPosition) = 0;
  virtual void SetSpeedMultiplier(float multiplier) = 0;
  virtual void TeleportationToHome(bool force) = 0;
  virtual void Scary() = 0;
  virtual bool IsContainsResources() const = 0;
  virtual bool IsReturningHome() const = 0;
  virtual void TeleportWhileReturningHome() = 0;
  // min(m × m × t, 2.5): the spell multiplier counts twice.
  virtual float GetTotalMultiplier() const = 0;
};

}  // namespace Game::Entities::Workers
