#pragma once

namespace Engine {
class GameObject;
}

namespace Game::Entities::Interactable {

// One state of an interactable object.
class IState {
 public:
  virtual ~IState() = default;
  // The state's own engine object: what to focus when the object it belongs to was switched off.
  virtual Engine::GameObject* GetGameObject() const = 0;
};

}  // namespace Game::Entities::Interactable
