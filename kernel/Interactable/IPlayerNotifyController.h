#pragma once

namespace Game::Entities::Interactable {

// An object (or object state) that can draw the player's eye to itself.
class IPlayerNotifyController {
 public:
  virtual ~IPlayerNotifyController() = default;
  // One highlight sweep: the object is one the level's goals wait for.
  virtual void NotifyHighlightGoal() = 0;
  // Two highlight sweeps and, unless `softMode`, a short rotation: the object can give what the
  // player needs.
  virtual void NotifyCanProvideResources(bool softMode) = 0;
};

}  // namespace Game::Entities::Interactable
