#pragma once

namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::UI {

using Managers::TaskManager::ITaskTarget;

// Cancel buttons over the objects that hold a worker until the player lets go. At most one button
// per object; a button goes when the object's task is removed or the level is won or lost.
class ICancelButtonManager {
 public:
  virtual ~ICancelButtonManager() = default;
  // Shows a button over the target unless it already has one.
  virtual void Spawn(ITaskTarget& target) = 0;
  // Takes the target's button away when it has one.
  virtual void Remove(ITaskTarget& target) = 0;
};

}  // namespace Game::UI
