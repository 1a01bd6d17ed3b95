#pragma once
#include <cstdint>
#include <string>

#include "kernel/BoosterManager/BoosterType.h"

namespace Game::Managers::BoosterManager {

// The saved record of one booster: how many the player owns.
struct BoosterPlayerSettings {
  BoosterType Type = BoosterType::None;
  int32_t CountBooster = 0;

  BoosterPlayerSettings() = default;
  BoosterPlayerSettings(int32_t count, BoosterType type) : Type(type), CountBooster(count) {}
  // The icon key: the name of Type ("Acceleration", "StartPack").
  std::string Icon() const;
  friend bool operator==(const BoosterPlayerSettings&, const BoosterPlayerSettings&) = default;
};

// The authored rules of one booster.
struct BoosterBalanceSettings {
  // The level index from which the booster is offered.
  int32_t UnlockLevel = 0;
  BoosterType Type = BoosterType::None;

  BoosterBalanceSettings() = default;
  BoosterBalanceSettings(int32_t level, BoosterType type) : UnlockLevel(level), Type(type) {}
  friend bool operator==(const BoosterBalanceSettings&, const BoosterBalanceSettings&) = default;
};

// The enumeration name; the number for a value outside it.
std::string ToString(BoosterType type);

}  // namespace Game::Managers::BoosterManager
