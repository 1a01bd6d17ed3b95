#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Interactable::Interfaces {

// World anchors of the task marker over the object and of its cancel button.
class ITaskMarkerPositionProvider {
 public:
  virtual ~ITaskMarkerPositionProvider() = default;
  virtual Engine::Vec3 GetTaskMarkerPosition() const = 0;
  virtual Engine::Vec3 GetCancelButtonPosition() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
