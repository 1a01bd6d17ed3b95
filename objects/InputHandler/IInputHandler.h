#pragma once
#include <functional>

namespace Game::Entities::Interactable::Interfaces {

// The hammer-bonus switch of an object's tap input: while on, the next tap on the object uses the
// hammer instead of ordering work.
class IInputHandler {
 public:
  virtual ~IInputHandler() = default;
  // `callback` runs when the hammer is used on this object.
  virtual void StartBonus(std::function<void()> callback) = 0;
  virtual void StopBonus() = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
