#pragma once

namespace Game::Managers::InputManager {

// An interface panel that blocks world input while registered (InputUIBlockedSignal). It must
// unregister (InputUIUnblockedSignal) before it goes away.
class IUIElement {
 public:
  virtual ~IUIElement() = default;
  virtual bool IsShowing() const = 0;
};

}  // namespace Game::Managers::InputManager
