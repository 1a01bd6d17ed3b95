#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

enum class EGamepadTargetPositionType : int32_t { UpLeft = 0, UpRight = 1, DownLeft = 2, DownRight = 3 };

// The corners of the gamepad target frame (the third field is the down-right corner).
struct GamepadTargetSettings {
  Engine::Vec3 UpLeftPosition;
  Engine::Vec3 UpRightPosition;
  Engine::Vec3 DownRightPosition;
  Engine::Vec3 DownLeftPosition;

  // The corner of that name; zero for a value outside the enumeration.
  Engine::Vec3 GetGamepadTargetPosition(EGamepadTargetPositionType type) const;

  // "UpLeftPosition", "UpRightPosition", "DownRightPosition", "DownLeftPosition".
  static const Engine::FieldTable<GamepadTargetSettings>& Fields();
};

}  // namespace Game::Entities::Settings
