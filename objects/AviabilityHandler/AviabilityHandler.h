#pragma once

namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager

namespace Game::Entities::Interactable {

// The object's availability flags. For now the path and stock flags are the task manager's own
// checks, made at each call; the light and frost flags are always true (the light system and the
// ice obstacles come later).
class AviabilityHandler {
 public:
  // Without a task manager every flag is true.
  AviabilityHandler(Managers::TaskManager::TaskManager* taskManager, Managers::TaskManager::ITaskTarget& target)
      : _taskManager(taskManager), _target(target) {}
  virtual ~AviabilityHandler() = default;

  // Resources, path, not frozen, lit.
  virtual bool IsAvailable() const;
  // A worker path to the object exists.
  virtual bool IsPathAvailable() const;
  // The stock holds the object's cost.
  virtual bool IsResourcesAvailable() const;
  // No ice holds one of the object's waypoints frozen.
  virtual bool IsFrozenAvailable() const { return true; }
  // The object's position is lit.
  virtual bool IsLightAvailable() const { return true; }
  // A path for the player's hero.
  virtual bool IsGamepadTargetPathAvailable() const;
  // The path flag is computed at each call: nothing to recompute.
  void RecalculatePathAviability() {}

 private:
  Managers::TaskManager::TaskManager* _taskManager;
  Managers::TaskManager::ITaskTarget& _target;
};

}  // namespace Game::Entities::Interactable
