#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace Game::Entities::Interactable::Interfaces {

// Where the icons of a building's workers go: one slot per worker, world positions.
class IWorkerIconProvider {
 public:
  virtual ~IWorkerIconProvider() = default;
  virtual std::vector<Engine::Vec3> GetPositionWorkerIcons() const = 0;
  virtual Engine::Vec3 GetPositionWorkerIcon(int number) const = 0;
  // The building is mirrored, and so are its icons.
  virtual bool IsReverseIcon() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
