#pragma once
#include "kernel/Workers/IAIMovementController.h"
#include "platform/core/Object.h"
#include "platform/di/ITickable.h"

namespace Engine {
class GameObject;
class ITime;
}  // namespace Engine
namespace Game::Entities::Workers {
class IAIFacade;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::PathService {
class PathSeeker;
class WayPoint;
}  // namespace Game::Managers::PathService

namespace Game::Entities::Workers {

// Walks a worker along the path its seeker found, one waypoint after the other, each frame, at its
// speed times the spell, teleport and totem factors, on scaled frame time. Distances are taken in
// the plane; the worker's depth is left to the depth sorting. It stands still while the game is
// paused, except when the level is won. One in the worker's scope.
class WorkerMovementController final : public IAIMovementController, public DI::ITickable {
 public:
  // `transform` is the worker's root, the object that moves; `workerFacade` is handed to waypoints
  // that teleport. `speed` in world units per second; `epsilon` the arrival distance.
  WorkerMovementController(Managers::PathService::PathSeeker& pathSeeker, Engine::GameObject& transform,
                           Managers::GameManager::GamePauseManager& gamePauseManager,
                           Managers::GameManager::IGameManager& gameManager, IAIFacade& workerFacade, float speed,
                           float epsilon, const Engine::ITime& time);

  void Tick() override;
  void Reset() override;
  void MoveTo(Engine::Vec3 target, bool inclusive) override;
  void MoveTo(Engine::GameObject& target, bool inclusive) override;
  bool IsMoving() const override;
  void SetSpeedMultiplier(float multiplier) override { _speedMultiplier = multiplier; }
  void SetTeleportMultiplier(float multiplier) override { _teleportMultiplier = multiplier; }
  Managers::PathService::WayPoint* GetLatestWayPoint() const override;
  Engine::Vec2 GetMoveVector() const override;
  void SetTotemMultiplier(float multiplier) override { _totemMultiplier = multiplier; }

  // Without any factor.
  float GetSpeed() const { return _speed; }
  float GetEpsilon() const { return _epsilon; }

 private:
  // Distance in the plane between the worker and the waypoint.
  float DistanceTo(const Managers::PathService::WayPoint& wayPoint) const;

  float _epsilon;
  Managers::GameManager::IGameManager& _gameManager;
  Managers::GameManager::GamePauseManager& _gamePauseManager;
  Managers::PathService::PathSeeker& _pathSeeker;
  float _speed;
  Engine::Handle<Engine::GameObject> _transform;
  Engine::Handle<Managers::PathService::WayPoint> _latestWayPoint;
  float _speedMultiplier = 1;
  float _teleportMultiplier = 1;
  float _totemMultiplier = 1;
  IAIFacade& _workerFacade;
  const Engine::ITime& _time;
};

}  // namespace Game::Entities::Workers
