#pragma once
#include <cstdint>

namespace Game::Managers::AudioManager {

// AudioManager::EMixer: the mixer group a player is routed to.
enum class EMixer : int32_t {
  Sound = 0,
  Music = 1,
};

}  // namespace Game::Managers::AudioManager
