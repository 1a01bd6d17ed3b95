#pragma once
#include "kernel/DevModeManager/IDevModeSwitches.h"

namespace Game::Helpers::DevModeManager {

// The developer switches. For now only the hint switch; the developer menu that flips it comes
// with the menu and map.
class DevModeManager final : public IDevModeSwitches {
 public:
  bool IsTutorsAndHintsDisabled() const override { return _tutorsAndHintsDisabled; }
  void SetTutorsAndHintsDisabled(bool disabled) { _tutorsAndHintsDisabled = disabled; }

 private:
  bool _tutorsAndHintsDisabled = false;
};

}  // namespace Game::Helpers::DevModeManager
