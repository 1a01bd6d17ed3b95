#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace Game::FX {

// Coins won in a level: flown from a world point and parked on the screen, then finished once the
// victory window shows. The caller runs each routine on a routine host.
class IFXCoinManager {
 public:
  virtual ~IFXCoinManager() = default;
  virtual Engine::Routine Show(Engine::Vec3 startPosition, int count, std::function<void()> endAction,
                               std::function<void()> startAction) = 0;
  virtual Engine::Routine Continue(std::function<void()> endAction) = 0;
};

}  // namespace Game::FX
