#pragma once

namespace Game::Helpers::DevModeManager::Signals {

// Developer mode was switched on (true) or off.
struct DevModeChangedSignal {
  bool Flag = false;
};

}  // namespace Game::Helpers::DevModeManager::Signals
