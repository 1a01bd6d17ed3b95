#pragma once

namespace Game::Managers::InputManager {
class IUIElement;
}

namespace Game::Managers::InputManager::Signals {

// The panel stopped blocking world input.
struct InputUIUnblockedSignal {
  IUIElement* Element = nullptr;
};

}  // namespace Game::Managers::InputManager::Signals
