#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Interactable::Interfaces {

// World anchors of the object's straight and round progress bars.
class IProgressBarSettingsProvider {
 public:
  virtual ~IProgressBarSettingsProvider() = default;
  virtual Engine::Vec3 GetProgressBarPosition() const = 0;
  virtual Engine::Vec3 GetRoundProgressBarPosition() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
