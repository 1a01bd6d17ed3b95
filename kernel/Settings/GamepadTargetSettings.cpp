/*
 * Looks up a corner of the target frame by its enumerator, and binds the four corners to the names
 * they are authored under.
 */
#include "kernel/Settings/GamepadTargetSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

Engine::Vec3 GamepadTargetSettings::GetGamepadTargetPosition(EGamepadTargetPositionType type) const {
  switch (type) {
    case EGamepadTargetPositionType::UpLeft:
      return UpLeftPosition;
    case EGamepadTargetPositionType::UpRight:
      return UpRightPosition;
    case EGamepadTargetPositionType::DownLeft:
      return DownLeftPosition;
    case EGamepadTargetPositionType::DownRight:
      return DownRightPosition;
  }
  // Reached only by a number cast to the enumeration that matches no case, such as 4. Leaving out
  // a default label lets compilers warn when a new enumerator is not handled above.
  return {};
}

const Engine::FieldTable<GamepadTargetSettings>& GamepadTargetSettings::Fields() {
  static const Engine::FieldTable<GamepadTargetSettings> table(
      {{"UpLeftPosition", &GamepadTargetSettings::UpLeftPosition},
       {"UpRightPosition", &GamepadTargetSettings::UpRightPosition},
       {"DownRightPosition", &GamepadTargetSettings::DownRightPosition},
       {"DownLeftPosition", &GamepadTargetSettings::DownLeftPosition}});
  return table;
}

}  // namespace Game::Entities::Settings
