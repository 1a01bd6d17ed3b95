#pragma once

namespace Physics2D {
class Collider2D;
}

namespace Game::Entities::Workers {

class IWorkerController;
class IWorkerFacade;
class IWorkerView;
class WorkerModel;
class WorkerMovementController;

// The parts of one worker as its own steps, handlers and animation reach them through its facade.
// The facade of a worker made from a template implements it; a step handed an IAIFacade that does
// not (a test double, a kind without these parts) leaves out what needs them.
class IWorkerComponents {
 public:
  virtual ~IWorkerComponents() = default;
  virtual IWorkerFacade& GetWorkerFacade() = 0;
  virtual IWorkerController& GetWorkerController() = 0;
  virtual WorkerMovementController& GetWorkerMovementController() = 0;
  virtual IWorkerView& GetWorkerView() = 0;
  virtual WorkerModel& GetWorkerModel() = 0;
  // The pick area for the pointer; null when the template has no 2D collider.
  virtual Physics2D::Collider2D* GetCollider() = 0;
  // Whether the worker may be picked by the pointer at all; the input handlers say so from the level
  // (only a level with objects to drop workers on lets them be picked).
  virtual void SetColliderAllowed(bool allowed) = 0;
  // Switches the pick area; it stays off for a worker that may not be picked.
  virtual void SetColliderEnabled(bool enabled) = 0;
  // The looping walking sound: started when walking starts, stopped when it stops or on a cancel.
  virtual void PlayMoveAudio() = 0;
  virtual void StopMoveAudio() = 0;
};

}  // namespace Game::Entities::Workers
