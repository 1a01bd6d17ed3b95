#pragma once
#include <cstdint>

namespace Game::Helpers::DevModeManager::Signals {

// A developer button's command.
struct DevModeCommandSignal {
  enum class ECommand : int32_t { Win = 0, Lost = 1, Bonuses = 2, Restart = 3 };
  ECommand Command = ECommand::Win;
};

}  // namespace Game::Helpers::DevModeManager::Signals
