#pragma once
#include "kernel/Interfaces/EWorkerType.h"

namespace Engine {
class GameObject;
}

namespace Game::Entities::Workers {

// Marks an engine object as a worker. Picking ranks workers and a pressed worker is locked so it
// can be dragged; the level rules send workers out of the scene when a level is won.
class IWorker {
 public:
  virtual ~IWorker() = default;
  virtual Enums::EWorkerType GetWorkerType() const = 0;
  // Cancels the current task, marks the worker busy and queues its end-of-level walk: after 2 s it
  // walks to `exitTarget`; with none it stays where it is. Returns at once.
  virtual void StartExitSequence(Engine::GameObject* exitTarget) = 0;
  virtual Engine::GameObject& GetSceneObject() = 0;
};

}  // namespace Game::Entities::Workers
