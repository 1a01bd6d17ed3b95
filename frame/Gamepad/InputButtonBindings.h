#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "platform/gamepad/ActionSet.h"

namespace Game::Managers::GamepadInputManager {

// The 13 gamepad actions of the game with their default controls.
class InputButtonBindings final : public Gamepad::ActionSet {
 public:
  using Gamepad::ActionSet::ActionSet;

  // Reject (face 2), Accept (face 1), Left, Right, Up, Down (d-pad and left stick), LeftBumper,
  // RightBumper, Square (face 3), Triangle (face 4), LeftTrigger, RightTrigger, Options (start and
  // back), in that order.
  static std::unique_ptr<InputButtonBindings> CreateWithDefaultBindings(Gamepad::GamepadSystem& system);

  // The actions by type, in the order above.
  const std::vector<std::pair<PlayerActionTypes, Gamepad::GamepadAction*>>& AllActions() const { return _allActions; }
  Gamepad::GamepadAction& Get(PlayerActionTypes type) const;

 private:
  std::vector<std::pair<PlayerActionTypes, Gamepad::GamepadAction*>> _allActions;
};

}  // namespace Game::Managers::GamepadInputManager
