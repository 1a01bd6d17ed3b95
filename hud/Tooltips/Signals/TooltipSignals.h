#pragma once
#include <string>

#include "platform/core/Math.h"

namespace Game::UI::Signals {

// Show the tooltip of this id at this world position (on the global canvas, or on the level's).
struct ShowTooltipSignal {
  Engine::Vec3 SignalTooltipPosition;
  std::string SignalTooltipId;
  bool IsGlobalCanvas = false;
};
struct HideTooltipSignal {};

}  // namespace Game::UI::Signals
