#pragma once
#include <vector>

#include "kernel/Interfaces/EWorkerType.h"
#include "kernel/Interfaces/ResourceStack.h"

namespace Engine {
class GameObject;
}

namespace Game::Managers::TaskManager {

// The object a task works on.
class ITaskTarget {
 public:
  virtual ~ITaskTarget() = default;
  virtual Engine::GameObject& GetSceneObject() = 0;
  virtual Entities::Enums::EWorkerType GetWorkerType() const = 0;
  // What a task on the object costs.
  virtual std::vector<Entities::ResourceStack> GetRequireResourceStack() = 0;
};

}  // namespace Game::Managers::TaskManager
