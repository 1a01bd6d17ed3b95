#pragma once
#include "objects/Forward/ForwardStateController.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::BuildingManager {
class BuildingManager;
}

namespace Game::Entities::Interactable {

// Ice over an object's waypoint: while the workers' home lies within reach (fewer than 5 blocked
// points away) and something stands on the waypoint, it freezes FreezingTime seconds after the
// start, blocking the waypoint and freezing what stands there; completing its tap stage thaws it,
// and it freezes again FreezingTime later. Once nothing stands on the waypoint it moves on.
class IceForwardStateController : public ForwardStateController {
 public:
  // Authored: the tap stage's count drains; frozen from the first frame; seconds to each freeze.
  bool IsCooldown = true;
  bool IsFrozenOnStart = false;
  float FreezingTime = 0;

  void Construct(DI::Resolver& resolver) override;
  using StateController::Construct;
  void Initialize() override;
  void OnStart() override;
  void Update() override;
  void OnDestroyed() override;
  void NextState() override;

  // Whether the last path check found the ice within the workers' reach.
  bool IsWithinReach() const { return _isThreePointBlockedBefore; }
  bool IsFrozen() const { return _isFrozen; }
  float SecondsToFreeze() const { return _timeout; }
  void SetBuildingManager(Managers::BuildingManager::BuildingManager* buildingManager) {
    _buildingManager = buildingManager;
  }
  // The check run on every PathChangedSignal.
  void CheckPath();

  // "IsCooldown", "IsFrozenOnStart", "FreezingTime".
  static const Engine::FieldTable<IceForwardStateController>& Fields();

 private:
  void Freeze();
  void Thaw();
  void FireFrozen(bool flag);

  float _timeout = 0;
  bool _isThreePointBlockedBefore = false;
  bool _isFrozen = false;
  Managers::BuildingManager::BuildingManager* _buildingManager = nullptr;
  DI::Subscription _pathChanged;
};

}  // namespace Game::Entities::Interactable
