#pragma once
#include "kernel/Workers/eDirection.h"
#include "platform/core/Math.h"

namespace Game::Entities::Workers {

// A worker's drawing, as the worker's own parts use it.
class IWorkerView {
 public:
  virtual ~IWorkerView() = default;
  virtual void SetDirection(eDirection currentDirection) = 0;
  virtual void SetVisibility(bool flag) = 0;
  virtual Engine::Vec3 GetPosition() const = 0;
};

}  // namespace Game::Entities::Workers
