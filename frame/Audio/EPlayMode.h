#pragma once
#include <cstdint>

namespace Game::Managers::AudioManager {

// AudioManager::EPlayMode; outside the class so the player can name it without the manager.
enum class EPlayMode : int32_t {
  Single = 0,  // play once
  Loop = 1,
};

}  // namespace Game::Managers::AudioManager
