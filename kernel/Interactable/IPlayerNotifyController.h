#pragma once
#include "kernel/Tasks/ETaskFailedReason.h"

namespace Game::Entities::Settings {
struct HighlightSettings;
}

namespace Game::Entities::Interactable {

// The feedback hooks of an object (or object state): the task manager, the effects and the goals
// call them to draw the player's eye to it. A hook an implementer has no use for does nothing.
class IPlayerNotifyController {
 public:
  virtual ~IPlayerNotifyController() = default;
  // An order on it was accepted.
  virtual void NotifyStartTask() {}
  // The way to it is blocked.
  virtual void NotifyPathBlocked() {}
  // Two highlight sweeps and, unless `softMode`, a short rotation: the object can give what the
  // player needs.
  virtual void NotifyCanProvideResources(bool softMode) = 0;
  // An order on it was refused for `reason`.
  virtual void NotifyFailedTask(Managers::TaskManager::ETaskFailedReason /*reason*/) {}
  // One highlight sweep: the object is one the level's goals wait for.
  virtual void NotifyHighlightGoal() = 0;
  // The timing of the periodic goal highlight; null when it has none.
  virtual const Settings::HighlightSettings* GetHighlightSettings() const { return nullptr; }
};

}  // namespace Game::Entities::Interactable
