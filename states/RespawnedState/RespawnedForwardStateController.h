#pragma once
#include "kernel/Producers/IMovementProvider.h"
#include "kernel/Producers/ISpawnProvider.h"
#include "objects/Forward/ForwardStateController.h"

namespace Game::Entities::Interactable {

// An object that a spawner brings on: put on a waypoint at once (GoToPoint), revealed by Spawn, and
// alive while its current stage says so; otherwise a forward obstacle.
class RespawnedForwardStateController : public ForwardStateController,
                                        public Interfaces::ISpawnProvider,
                                        public Interfaces::IMovementProvider {
 public:
  // The facade's initialisation, and no waypoint of its own.
  void Initialize() override;

  // ISpawnProvider
  void Spawn() override;
  bool IsAlive() const override;
  Engine::Vec3 GetPosition() const override;
  // IMovementProvider
  void GoToPoint(Managers::PathService::WayPoint& target) override;
  void CompleteMoving(Managers::PathService::WayPoint& wayPoint) override;

 private:
  void ReinitStages();
};

}  // namespace Game::Entities::Interactable
