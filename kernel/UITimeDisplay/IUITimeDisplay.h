#pragma once
#include "platform/core/Math.h"

namespace Game::UI {

// The HUD's time bar, as the level rules place effects at it.
class IUITimeDisplay {
 public:
  virtual ~IUITimeDisplay() = default;
  // The world position of the bar's moving mark.
  virtual Engine::Vec3 GetProgressBarPosition() const = 0;
};

}  // namespace Game::UI
