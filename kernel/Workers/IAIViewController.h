#pragma once
#include "kernel/Workers/eDirection.h"
#include "platform/core/Math.h"

namespace Game::Entities::Workers {

// A worker's drawing on the map, as the AI steps see it.
class IAIViewController {
 public:
  virtual ~IAIViewController() = default;
  virtual void SetVisibility(bool flag) = 0;
  virtual void SetDirection(eDirection direction) = 0;
  // The worker's position on the map.
  virtual Engine::Vec3 GetPosition() const = 0;
  // The effect left where the worker vanishes when it teleports.
  virtual void ShowTeleportationEffect() = 0;
};

}  // namespace Game::Entities::Workers
