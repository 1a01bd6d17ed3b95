#pragma once
#include "kernel/Producers/ISpawnProvider.h"
#include "objects/Forward/ForwardStateController.h"

namespace Game::Entities::Interactable {

// A resource object that a producing building drops onto the ground (a sack on the field's
// foundation): made away from the path graph, it joins the graph once it has landed and is then
// worked away like an obstacle, one state per finished job.
class DroppableResource : public ForwardStateController, public Interfaces::ISpawnProvider {
 public:
  // Waits for LastFindWayPoint: a resource still in the air is no object of the level yet.
  void Initialize() override;
  // Called once the resource has landed: its waypoint (the one it is attached to, else the nearest),
  // then the object's initialisation (registered, its states prepared, the first entered,
  // InteractableCreatedSignal), then it blocks that waypoint. Once only.
  void LastFindWayPoint();
  bool IsPlaced() const { return _isPlaced; }

  void Spawn() override {}
  bool IsAlive() const override { return StateController::IsAlive(); }
  Engine::Vec3 GetPosition() const override;

 protected:
  // Nothing at construction: the waypoint is found on landing.
  void FindWayPoint() override {}

 private:
  bool _isPlaced = false;
};

}  // namespace Game::Entities::Interactable
