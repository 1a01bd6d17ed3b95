#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Entities::Interactable::Interfaces {

// Where the workers of an object stand: by slot, or the slot of a given worker. World positions.
class IWorkerPositionProvider {
 public:
  virtual ~IWorkerPositionProvider() = default;
  virtual std::vector<Engine::Vec3> GetWorkerPositions() const = 0;
  virtual Engine::Vec3 GetWorkerPosition(int number) const = 0;
  virtual Engine::Vec3 GetWorkerPosition(const Workers::IWorker& worker) const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
