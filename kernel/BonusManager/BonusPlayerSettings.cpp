/*
 * Turns a bonus type into its name, which also serves as the icon key, so renaming a string here
 * changes the icon looked up.
 */
#include "kernel/BonusManager/BonusPlayerSettings.h"

namespace Game::Managers::BonusManager {

std::string ToString(BonusType type) {
  switch (type) {
    case BonusType::Acceleration: return "Acceleration";
    case BonusType::QuickResourceRecovery: return "QuickResourceRecovery";
    case BonusType::MultifunctionalHammer: return "MultifunctionalHammer";
    case BonusType::CancelTask: return "CancelTask";
  }
  // Kept outside the switch: without a default, compilers can warn about an enumerator left
  // unhandled.
  return std::to_string(static_cast<int32_t>(type));
}

std::string BonusPlayerSettings::Icon() const { return ToString(Type); }

}  // namespace Game::Managers::BonusManager
