/*
 * Numbers the bonus kinds that the start, stop and slot signals carry.
 */
#pragma once
#include <cstdint>

namespace Game::Managers::BonusManager {

enum class BonusType : int32_t {
  Acceleration = 0,
  QuickResourceRecovery = 1,
  MultifunctionalHammer = 2,
  CancelTask = 3
};

}  // namespace Game::Managers::BonusManager
