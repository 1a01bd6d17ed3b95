#pragma once
#include <vector>

#include "kernel/Interactable/ITaskStateProvider.h"
#include "kernel/Interfaces/EHandleType.h"
#include "kernel/Interfaces/EWorkerType.h"
#include "kernel/Interfaces/ResourceStack.h"

namespace Engine {
class GameObject;
}

namespace Game::Managers::TaskManager {

// The object a task works on: which workers, how many, how the order is given and what it costs.
class ITaskTarget : public virtual Entities::Interactable::Interfaces::ITaskStateProvider {
 public:
  ~ITaskTarget() override = default;
  // The object's own engine object; its waypoint is found through it.
  virtual Engine::GameObject& GetSceneObject() = 0;
  virtual Entities::Enums::EWorkerType GetWorkerType() const = 0;
  virtual Entities::Enums::EHandleType GetHandleType() const = 0;
  virtual int GetWorkerCount() const = 0;
  // What a task on the object costs.
  virtual std::vector<Entities::ResourceStack> GetRequireResourceStack() = 0;
};

}  // namespace Game::Managers::TaskManager
