#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Game::Managers::InputManager {

// What game code asks of the pointer. The composition binds exactly one input manager.
class IInputManager {
 public:
  // With no pointer, GetPointerPosition answers this far-left point; callers treat it as none.
  static constexpr Engine::Vec3 NoPointer{-3.4028235e38f, 0, 0};

  virtual ~IInputManager() = default;
  // A finger (or the button) is down and no interface element blocks world input.
  virtual bool IsPointerDown() const = 0;
  // World point of the pointer with z = 0, or NoPointer.
  virtual Engine::Vec3 GetPointerPosition() const = 0;
  // The filter test: whether `object` (none allowed) may be picked now.
  virtual bool IsObjectAllowed(const Engine::GameObject* object) const = 0;
  // The interface's event system exists and has the pointer over an element.
  virtual bool IsPointerOverUI() const = 0;
  // Only these objects and their descendants may be picked; an empty array allows everything.
  virtual void SetFilters(std::vector<Engine::Handle<Engine::GameObject>> filters) = 0;
};

}  // namespace Game::Managers::InputManager
