#pragma once
#include "kernel/Settings/GamepadTargetSettings.h"
#include "platform/core/Math.h"

namespace Game::Entities::Settings {

// The corners of the gamepad target frame around the object, in world space.
class IGamepadTargetProvider {
 public:
  virtual ~IGamepadTargetProvider() = default;
  virtual Engine::Vec3 GetGamepadTargetPosition(EGamepadTargetPositionType type) const = 0;
};

}  // namespace Game::Entities::Settings
