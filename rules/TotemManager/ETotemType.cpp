/*
 * Names totem types through a switch without a default, so a compiler can warn when a new type
 * lacks a case.
 */
#include "rules/TotemManager/ETotemType.h"

#include <stdexcept>

namespace Game::Managers::TotemManager {

std::string ToString(ETotemType type) {
  switch (type) {
    case ETotemType::Speed: return "Speed";
    case ETotemType::Interact: return "Interact";
  }
  throw std::logic_error("Code should not be reached");
}

}  // namespace Game::Managers::TotemManager
