#pragma once
#include <string>

namespace Engine {
class GameObject;
}

namespace Game::Managers::BuildingManager::Interfaces {

// A building of the level: worker houses, resource and producing buildings, the geyser. Each
// registers itself with the BuildingManager when it initialises.
class IBuilding {
 public:
  virtual ~IBuilding() = default;
  // The building's engine object: where its workers come out and go back in.
  virtual Engine::GameObject& GetSceneObject() = 0;
  // The tag that level goals and the level's buildings asset know it by; may be empty.
  virtual std::string GetGoalTag() const = 0;
};

}  // namespace Game::Managers::BuildingManager::Interfaces
