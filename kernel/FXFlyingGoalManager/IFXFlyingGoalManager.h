#pragma once

namespace Game::FX {

// The goal icons that fly to the HUD when a goal object is finished.
class IFXFlyingGoalManager {
 public:
  virtual ~IFXFlyingGoalManager() = default;
  // Some goal icon is still on its way.
  virtual bool IsInProgress() const = 0;
};

}  // namespace Game::FX
