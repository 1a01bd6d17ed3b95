#pragma once
#include "kernel/Producers/IMovementProvider.h"
#include "kernel/Producers/ISpawnProvider.h"
#include "platform/core/Component.h"

namespace Engine {
class ITime;
}

namespace Game::Entities::Interactable::States {

// The demo's enemy: hidden until the hand's hit spawns it, then it slides to the waypoint it was
// sent to at "Speed" (1) units a second and leaves, which lets the hand spawn the next one.
class DemoEnemy final : public Engine::Component,
                        public Interfaces::ISpawnProvider,
                        public Interfaces::IMovementProvider {
 public:
  explicit DemoEnemy(const Engine::ITime& time) : _time(time) {}
  float Speed = 1;

  void OnStart() override;
  void Update() override;

  void Spawn() override;
  bool IsAlive() const override { return _alive; }
  Engine::Vec3 GetPosition() const override;
  void GoToPoint(Managers::PathService::WayPoint& target) override;
  void CompleteMoving(Managers::PathService::WayPoint& wayPoint) override;

 private:
  void ShowRenderers(bool shown);

  const Engine::ITime& _time;
  Managers::PathService::WayPoint* _target = nullptr;
  bool _spawned = false;
  bool _alive = true;
};

}  // namespace Game::Entities::Interactable::States
