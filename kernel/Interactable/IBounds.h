#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Interactable::Interfaces {

// An axis-aligned box in world space.
struct Bounds {
  Engine::Vec3 Center;
  Engine::Vec3 Size;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Something with a box on the screen (objects for the tutorial, the guide arrows).
class IBounds {
 public:
  virtual ~IBounds() = default;
  virtual Bounds GetBounds() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
