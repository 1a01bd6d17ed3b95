#pragma once
#include "kernel/Settings/GamepadTargetSettings.h"

namespace Game::Entities::Interactable {

// An object state as the gamepad target frame reads it: the frame makes the focused state flash
// and places its corners from the state's settings.
class IGamepadTargetState {
 public:
  virtual ~IGamepadTargetState() = default;
  virtual void StartFlashig() = 0;
  virtual void StopFlashig() = 0;
  // The corners authored for the frame; null when the state has none (every corner at zero).
  virtual const Settings::GamepadTargetSettings* GetGamepadTargetSetting() const = 0;
};

}  // namespace Game::Entities::Interactable
