#pragma once
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Game::Entities::Interactable {

// One stage of an interactable object. The object's facade prepares every state once, then enters,
// ticks and exits the current one; a stage with nothing to do keeps the empty defaults.
class IState {
 public:
  virtual ~IState() = default;
  // Once for every state at the object's initialisation; a state caches its world position here.
  virtual void Init() {}
  // The state becomes current.
  virtual void Enter() {}
  // One frame of work: only the current state, only in unpaused Gameplay.
  virtual void Tick() {}
  // The state stops being current.
  virtual void Exit() {}
  // The state's own engine object, which the facade activates and deactivates.
  virtual Engine::GameObject* GetGameObject() const = 0;
  // The state's world position (cached at Init).
  virtual Engine::Vec3 GetPosition() const { return {}; }
};

}  // namespace Game::Entities::Interactable
