/*
 * The animation states a worker's animation controller can be set to and report.
 */
#pragma once
#include <cstdint>

namespace Game::Entities::Workers {

enum class EAIAnimationState : int32_t {
  Moving = 0,
  Working = 1,
  Staying = 2,
  Dancing = 3,
  Welcome = 4,
  Appearing = 5,
  Homecoming = 6,
};

}  // namespace Game::Entities::Workers
