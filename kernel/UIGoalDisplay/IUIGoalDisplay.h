#pragma once
#include <string>

#include "platform/core/Math.h"

namespace Game::UI {

// The HUD's strip of goal slots, the landing point of goal flights.
class IUIGoalDisplay {
 public:
  virtual ~IUIGoalDisplay() = default;
  // The world position of the first slot of the goal id; the origin when the strip has none.
  virtual Engine::Vec3 GetGoalIconPosition(const std::string& goalId) const = 0;
  // The icon name of the first slot of the goal id; the id itself when the strip has none.
  virtual std::string GetGoalIcon(const std::string& goalId) const = 0;
};

}  // namespace Game::UI
