#pragma once

namespace Game::Managers::InputManager::Signals {

// All touch and mouse input is ignored for `Timeout` seconds of frame time.
struct InputDelaySignal {
  float Timeout = 0;
};

}  // namespace Game::Managers::InputManager::Signals
