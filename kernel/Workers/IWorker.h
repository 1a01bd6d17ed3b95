#pragma once
#include <memory>

#include "kernel/Interactable/IconStack.h"
#include "kernel/Interfaces/EWorkerType.h"
#include "kernel/Workers/EWorkerState.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}
namespace Game::Managers::TaskManager {
class Task;
}
namespace Game::Managers::BuildingManager::Interfaces {
class IWorkerProviderBuilding;
}

namespace Game::Entities::Workers {

// One character of a level as the rest of the game deals with it: the task manager gives it tasks,
// the registry and the buildings keep it, picking ranks it, the level rules send it out at the end.
class IWorker {
 public:
  virtual ~IWorker() = default;
  virtual Enums::EWorkerType GetWorkerType() const = 0;
  virtual Enums::EWorkerState GetWorkerState() const = 0;
  virtual void SetWorkerType(Enums::EWorkerType workerType) = 0;
  // Takes the task: the worker becomes busy at once and queues its steps.
  virtual void RunTask(std::shared_ptr<Managers::TaskManager::Task> task) = 0;
  // Cancels the current task, marks the worker busy and queues its end-of-level walk: after 2 s it
  // walks to `exitTarget`; with none it stays where it is. Returns at once.
  virtual void StartExitSequence(Engine::GameObject* exitTarget) = 0;
  virtual void GoToSpawnPoint(Engine::Vec3 point) = 0;
  // Drops its task and its queue and walks home after a second; WorkerFreeSignal when it had a task.
  virtual void CancelTask() = 0;
  // The task it was given last, also once finished, until the next task or a cancel; null if none.
  virtual std::shared_ptr<Managers::TaskManager::Task> GetCurrentTask() const = 0;
  // Seconds its queued steps still need; 3.4028235e38 for an empty queue.
  virtual float GetLastTimeCurrentTask() const = 0;
  // Its base walking speed, whatever spells or totems are in force.
  virtual float GetSpeed() const = 0;
  virtual Engine::GameObject& GetSceneObject() = 0;
  virtual Interactable::Components::IconStack GetIconStack() const = 0;
  virtual bool IsWorkerBlocked() const = 0;
  virtual bool IsWorkerInBuilding() const = 0;
  virtual void BuildingRegister(Managers::BuildingManager::Interfaces::IWorkerProviderBuilding& building) = 0;
  virtual void WorkerEnter() = 0;
  virtual void WorkerExit() = 0;
  virtual void Scary() = 0;
  // Its work speed: the spell and totem factors, capped.
  virtual float GetInteractMultiplier() const = 0;
};

}  // namespace Game::Entities::Workers
