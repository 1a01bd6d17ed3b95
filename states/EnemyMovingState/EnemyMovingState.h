#pragma once
#include <memory>

#include "kernel/Producers/IMovementProvider.h"
#include "kernel/Producers/IScaryProvider.h"
#include "kernel/Settings/ScarySettings.h"
#include "states/BaseState/BaseState.h"

namespace Engine {
class ITime;
}
namespace Game::Managers::PathService {
class IPathGraph;
class PathSeeker;
}  // namespace Game::Managers::PathService

namespace Game::Entities::Interactable::States {

// The walking stage of a moving enemy: it takes its object over the waypoint graph to where it was
// sent, at Speed units a second in the plane, scaring the workers around it; when the path runs out
// the object completes its move and goes on to its next stage.
class EnemyMovingState : public BaseState,
                         public Interfaces::IMovementProvider,
                         public Interfaces::IScaryProvider {
 public:
  explicit EnemyMovingState(const Engine::ITime& time);
  ~EnemyMovingState() override;

  // Authored: the scare zone and the walking speed.
  Settings::ScarySettings ScarySettings;
  float Speed = 1;

  // Takes the graph and the object's walker; the state moves the object's own transform.
  void Construct(DI::Resolver& resolver) override;
  using BaseState::Construct;
  void Construct(Managers::PathService::IPathGraph* pathGraph, Interfaces::IMovementProvider* movementProvider,
                 Engine::GameObject* transform);
  void Enter() override {}
  void Tick() override;
  bool IsShowingHint() const override { return false; }
  bool IsShowingOutline() const override { return false; }

  // IMovementProvider
  void GoToPoint(Managers::PathService::WayPoint& target) override;
  void CompleteMoving(Managers::PathService::WayPoint& wayPoint) override;
  // IScaryProvider
  Engine::Vec3 GetScaryPosition() const override;
  float GetScaryRadius() const override { return ScarySettings.Size; }
  const Settings::ScarySettings* GetScarySettings() const override { return &ScarySettings; }
  bool IsScary() const override { return true; }

  // "ScarySettings", "Speed".
  static const Engine::FieldTable<EnemyMovingState>& Fields();

 private:
  const Engine::ITime& _time;
  float _epsilon = 0.01f;
  Managers::PathService::IPathGraph* _pathGraph = nullptr;
  std::unique_ptr<Managers::PathService::PathSeeker> _pathSeeker;
  Engine::Handle<Engine::GameObject> _transform;
  Interfaces::IMovementProvider* _movementProvider = nullptr;
  Managers::PathService::WayPoint* _latestWayPoint = nullptr;
};

}  // namespace Game::Entities::Interactable::States
