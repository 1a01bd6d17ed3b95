#pragma once
#include <string>

#include "platform/core/Math.h"

namespace Game::Managers::Cabinet {

// A price button of an item still for sale on the cabinet screen (the screen implements it).
class ICabinetItemButton {
 public:
  virtual ~ICabinetItemButton() = default;
  // The name of the button's object: the item's id.
  virtual std::string GetName() const = 0;
  // Where the unlock effect of its item plays: the item's second target object.
  virtual Engine::Vec3 GetEffectPosition() const = 0;
};

}  // namespace Game::Managers::Cabinet
