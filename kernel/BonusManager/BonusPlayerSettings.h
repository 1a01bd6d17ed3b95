#pragma once
#include <cstdint>
#include <string>

#include "kernel/BonusManager/BonusState.h"
#include "kernel/BonusManager/BonusType.h"

namespace Game::Managers::BonusManager {

// The saved record of one bonus: how many the player owns, and whether it is running.
struct BonusPlayerSettings {
  int32_t CountBonus = 0;
  BonusType Type = BonusType::Acceleration;
  BonusState State = BonusState::Stop;

  BonusPlayerSettings() = default;
  BonusPlayerSettings(int32_t count, BonusType type, BonusState state) : CountBonus(count), Type(type), State(state) {}
  // The icon key: the name of Type ("MultifunctionalHammer", "CancelTask").
  std::string Icon() const;
  friend bool operator==(const BonusPlayerSettings&, const BonusPlayerSettings&) = default;
};

// The authored rules of one bonus.
struct BonusBalanceSettings {
  // The level index from which the bonus is offered.
  int32_t UnlockLevel = 0;
  // Seconds; neither kind uses it.
  float Time = 0;
  // What the hammer hands to the object it finishes.
  float Multiplier = 1;
  BonusType Type = BonusType::Acceleration;

  BonusBalanceSettings() = default;
  BonusBalanceSettings(int32_t level, float time, float multiplier, BonusType type)
      : UnlockLevel(level), Time(time), Multiplier(multiplier), Type(type) {}
  friend bool operator==(const BonusBalanceSettings&, const BonusBalanceSettings&) = default;
};

// The enumeration name; the number for a value outside it.
std::string ToString(BonusType type);

}  // namespace Game::Managers::BonusManager
