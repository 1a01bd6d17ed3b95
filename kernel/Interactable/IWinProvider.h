#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"

namespace Engine {
class GameObject;
}

namespace Game::Entities::Interactable::Interfaces {

// What the object's work would give, and a jump of the object to its end.
class IWinProvider {
 public:
  virtual ~IWinProvider() = default;
  virtual std::vector<ResourceStack> GetGiveResources() = 0;
  virtual void ToEndState() = 0;
  virtual Engine::GameObject& GetSceneObject() = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
