#pragma once
#include "kernel/Producers/IMovementProvider.h"
#include "kernel/Producers/IScaryProvider.h"
#include "kernel/Producers/ISpawnProvider.h"
#include "objects/Forward/FinalAnimationStateController.h"

namespace Game::Entities::Interactable {

// A spawned enemy: it stands on no waypoint until its spawner sends it somewhere, walks there in
// its moving stage (blocking the target waypoint from the start), is then worked through its stages
// and fades out. Its spawner brings on the next one once it is no longer alive.
class EnemyMovingController : public FinalAnimationStateController,
                              public Interfaces::IMovementProvider,
                              public Interfaces::IScaryProvider,
                              public Interfaces::ISpawnProvider {
 public:
  EnemyMovingController() {
    Timeout = 1.55f;
    FadeTimeout = 1;
  }

  // The facade's initialisation, and no waypoint of its own.
  void Initialize() override;

  // IMovementProvider
  void GoToPoint(Managers::PathService::WayPoint& target) override;
  void CompleteMoving(Managers::PathService::WayPoint& wayPoint) override;
  // IScaryProvider: the current stage's answers, else the object's position, radius 1, none.
  Engine::Vec3 GetScaryPosition() const override;
  float GetScaryRadius() const override;
  const Settings::ScarySettings* GetScarySettings() const override;
  bool IsScary() const override;
  // ISpawnProvider
  void Spawn() override {}
  bool IsAlive() const override { return _isAlive; }
  Engine::Vec3 GetPosition() const override;
};

}  // namespace Game::Entities::Interactable
