#pragma once

namespace Game::Managers::InputManager {
class IUIElement;
}

namespace Game::Managers::InputManager::Signals {

// A panel blocks world input while it shows.
struct InputUIBlockedSignal {
  IUIElement* Element = nullptr;
};

}  // namespace Game::Managers::InputManager::Signals
