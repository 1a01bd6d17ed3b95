#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Game::FX {

// The goal icons that fly to the HUD when a goal object is finished.
class IFXFlyingGoalManager {
 public:
  virtual ~IFXFlyingGoalManager() = default;
  // Some goal icon is still on its way.
  virtual bool IsInProgress() const = 0;
  // Flies the icon of the goal tag `goal` from the world point `position` to its slot of the goal
  // strip; `callback` runs once it has landed. Returns at once.
  virtual void DropGoal(Engine::Vec3 position, const std::string& goal, std::function<void()> callback) = 0;
  // The goal's icon, shown at `position`; none when the level has nowhere to show one.
  virtual Engine::GameObject* SpawnGoal(Engine::Vec3 position, const std::string& goal) = 0;
};

}  // namespace Game::FX
