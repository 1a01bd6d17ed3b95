#pragma once
#include "kernel/FXFlyingGoalManager/IFXFlyingGoalManager.h"

namespace Game::FX {

// The goal icons flying to the HUD. No icon flies yet, so nothing is in progress unless someone
// says so (the level-end tests do).
class FXFlyingGoalManager final : public IFXFlyingGoalManager {
 public:
  bool IsInProgress() const override { return _inProgress; }
  void SetInProgress(bool inProgress) { _inProgress = inProgress; }

 private:
  bool _inProgress = false;
};

}  // namespace Game::FX
