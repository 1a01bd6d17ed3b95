#pragma once
#include "kernel/GameManager/GameSettings.h"

namespace Game::Managers::GameManager {

// The level-progression numbers as the game manager adjusted them for the build type: what the
// level end and the windows below the game states read.
class IGameSettingsProvider {
 public:
  virtual ~IGameSettingsProvider() = default;
  virtual const GameSettings& GetGameSettings() const = 0;
};

}  // namespace Game::Managers::GameManager
