#pragma once
#include <array>

#include "objects/InputHandler/IIgnoreBonusProvider.h"
#include "objects/Interactable/StateController.h"
#include "platform/tween/Sequence.h"

namespace Tween {
class TweenSystem;
}

namespace Game::Entities::Interactable {

// Two moles at two holes that take turns for ever: the mole that is up blocks its hole's waypoint;
// once worked (or tapped) it goes down, and DelayMoleUnderground seconds later the other one comes
// up at its own hole. Each mole owns the attached waypoint nearer to it. The hammer never acts here.
class Molehills : public StateController, public Interfaces::IIgnoreBonusProvider {
 public:
  // Authored: seconds both moles stay underground between turns.
  float DelayMoleUnderground = 3;

  Molehills() { _isAlive = true; }

  void Construct(DI::Resolver& resolver) override;
  using StateController::Construct;
  // Also refuses mole-hills with fewer than two tap stages or two attached waypoints: the error names
  // the object, which is not built, and the level goes on.
  void Initialize() override;
  void OnInteractionStarted() override;
  void Update() override;
  void OnInteractionFinished(int multiplier) override;
  void NextState() override;
  bool IsAvailableBonus() override { return false; }
  bool IsIgnoreHammerBonus() override { return true; }

  using StateController::AttachToPath;
  using StateController::DetachFromPath;
  void AttachToPath(Managers::PathService::WayPoint* wayPoint);
  void DetachFromPath(Managers::PathService::WayPoint* wayPoint);
  std::vector<Managers::PathService::WayPoint*> GetWayPoints() const override {
    return {_wayPoints[0], _wayPoints[1]};
  }

  // The hole of the mole at `stateIndex` (0 or 1), or none.
  Managers::PathService::WayPoint* GetMoleWayPoint(int stateIndex) const {
    return stateIndex == 0 || stateIndex == 1 ? _wayPoints[static_cast<size_t>(stateIndex)] : nullptr;
  }
  bool IsSwapPending() const { return _swap.IsActive(); }

  // "DelayMoleUnderground".
  static const Engine::FieldTable<Molehills>& Fields();

 private:
  // Logs why the object is not built, and ends it.
  void Refuse(const std::string& why);
  void ShowCurrentMole();

  float _timerInteraction = 0;
  std::array<Managers::PathService::WayPoint*, 2> _wayPoints{};
  Tween::TweenSystem* _tweens = nullptr;
  Tween::Sequence _swap;
};

}  // namespace Game::Entities::Interactable
