#pragma once
#include "platform/core/Math.h"

namespace Game::UI {

// The HUD's spell bar, as the things that fill it (the star items) see it.
class IUISpellBar {
 public:
  virtual ~IUISpellBar() = default;
  // The world position of the bar: where a collected star flies to.
  virtual Engine::Vec3 GetPosition() const = 0;
};

}  // namespace Game::UI
