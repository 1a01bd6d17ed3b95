#pragma once

namespace Game::Entities::Interactable {

// What an object asks of any of its stages beyond the work contract: whether a worker is at work
// on it right now, a fresh look at where it stands, and whether it blocks the object's waypoint
// while current (read through IPathSettingsProvider).
class IWorkedState {
 public:
  virtual ~IWorkedState() = default;
  // A worker's interaction with the stage has started and not ended.
  virtual bool IsInteractaion() const = 0;
  // Caches the stage's current world position.
  virtual void ReinitPosition() = 0;
  // Whether the stage blocks the object's waypoint while current.
  virtual void SetPathAttached(bool isAttached) = 0;
};

}  // namespace Game::Entities::Interactable
