#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gamepad/GamepadAction.h"

namespace Gamepad {

class GamepadDevice;
class GamepadSystem;

// A group of actions that follow the system's active device. It joins the system while it lives,
// and its actions update in the system's step, before the game reads them.
class ActionSet {
 public:
  explicit ActionSet(GamepadSystem& system);
  virtual ~ActionSet();
  ActionSet(const ActionSet&) = delete;
  ActionSet& operator=(const ActionSet&) = delete;

  GamepadAction& CreateAction(std::string name);
  // Actions in creation order.
  const std::vector<std::unique_ptr<GamepadAction>>& Actions() const { return _actions; }
  GamepadAction* Find(std::string_view name) const;

  // The system's per-frame step.
  void Update(const GamepadDevice* device);
  GamepadSystem& System() const { return _system; }

 private:
  GamepadSystem& _system;
  std::vector<std::unique_ptr<GamepadAction>> _actions;
};

}  // namespace Gamepad
