#pragma once
#include "kernel/UIHint/EHintPositionType.h"
#include "platform/core/Math.h"

namespace Game::Entities::Interactable::Interfaces {

// A state that places the tutorial's recommendation arrow: its authored hint offset for a side,
// not added to any position.
class IRecArrowPositionProvider {
 public:
  virtual ~IRecArrowPositionProvider() = default;
  virtual Engine::Vec3 GetRecArrowPosition(UI::EHintPositionType type) const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
