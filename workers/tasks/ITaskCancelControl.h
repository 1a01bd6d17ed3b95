#pragma once

namespace Game::Managers::TaskManager {

// The tutorials allow or forbid cancelling orders.
class ITaskCancelControl {
 public:
  virtual ~ITaskCancelControl() = default;
  virtual void ToggleCancel(bool flag) = 0;
};

}  // namespace Game::Managers::TaskManager
