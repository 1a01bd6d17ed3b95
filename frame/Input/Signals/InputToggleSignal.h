#pragma once

namespace Game::Managers::InputManager::Signals {

// True switches every object off for picking until a later false.
struct InputToggleSignal {
  bool Toggle = false;
};

}  // namespace Game::Managers::InputManager::Signals
