#pragma once
#include <string>

namespace Engine {
class GameObject;
}

namespace Game::Managers::GoalManager {

// An object that goals can point at; every interactable object is one, named by its goal tag.
class IGoalTarget {
 public:
  virtual ~IGoalTarget() = default;
  virtual Engine::GameObject& GetGameObject() const = 0;
  virtual bool IsCountGoals() const = 0;
  // The tag goal definitions name; empty when the object has none.
  virtual std::string GetGoalTag() const = 0;
};

}  // namespace Game::Managers::GoalManager
