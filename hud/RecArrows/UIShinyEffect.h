#pragma once
#include "platform/core/Component.h"

namespace Game::UI::RecArrows {

// A sweep of light across a picture, placed along it by a location from 0 (one edge) to 1 (the
// other); the renderer keeps it as a value of the picture's material.
class UIShinyEffect final : public Engine::Component {
 public:
  float Location() const { return _location; }
  void SetLocation(float location) { _location = location; }

 private:
  float _location = 0;
};

}  // namespace Game::UI::RecArrows
