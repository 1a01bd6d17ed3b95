#pragma once
#include <functional>

namespace Game::Entities::Interactable::Interfaces {

// A button a worker presses; the objects it steers listen to it.
class IButton {
 public:
  using Action = std::function<void(IButton&)>;
  virtual ~IButton() = default;
  // Back to the up position.
  virtual void Return() = 0;
  // Stays down after the press under way.
  virtual void Complete() = 0;
  // A press listener, known by `listener`; a listener already registered is ignored.
  virtual void Subscrube(const void* listener, Action action) = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
