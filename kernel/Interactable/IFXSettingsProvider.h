#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Interactable::Interfaces {

// Where effects on the object play (world space), and the pause its effect reports.
class IFXSettingsProvider {
 public:
  virtual ~IFXSettingsProvider() = default;
  virtual Engine::Vec3 GetFXPosition() const = 0;
  virtual float GetPauseEffect() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
