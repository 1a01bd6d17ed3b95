#pragma once
#include <memory>

#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"
#include "workers/GameItem/GameItemEntity.h"

namespace Engine {
class IRandom;
class SeededRandom;
}  // namespace Engine
namespace Game::UI {
class IUISpellBar;
}
namespace Tween {
class TweenSystem;
}

namespace Game::Entities::GameItem {

// The spell-point star a finished object leaves behind. It hops out to a random side, and when the
// hop ends (or the player taps it first) it flies to the spell bar, adds its points and goes back
// to its pool. It is collected once, by whichever of the tap and the hop's end comes first.
class StarSpellPoints final : public GameItemEntity {
 public:
  static constexpr float JumpDistance = 1.0f;
  static constexpr float JumpHeight = 1.0f;
  static constexpr int JumpCount = 1;
  static constexpr float JumpDurationSeconds = 0.5f;
  static constexpr float FlightDurationSeconds = 0.5f;
  // Where a star flies in a scene without a HUD: the top right of the view.
  static constexpr Engine::Vec3 NoBarPosition{8, 4.5f, 0};

  // Takes its tweens (required: the level binds them for the stars), the spell bar (none in a scene
  // without a HUD) and a random source (its own when the scope has none).
  StarSpellPoints();
  ~StarSpellPoints() override;

  void Construct(DI::Resolver& resolver) override;

  // Appears, then hops; the hop's end collects it.
  void OnSpawn(const Settings& settings) override;
  // Collects it: the sound and OnBonusApplyed, the hop stopped at its end, and the flight to the
  // spell bar, whose end adds the points and returns the star to its pool. Once per spawn.
  void OnInteraction() override;
  // The hop stopped at its end (and a flight still under way dropped), OnFinished, no rotation.
  void OnDespawn() override;

  bool IsCollected() const { return _collected; }
  bool IsJumping() const { return _sequence.IsPlaying(); }
  bool IsFlying() const { return _flight.IsPlaying(); }

 private:
  void StopJump();
  void OnFlightEnded();

  Tween::TweenSystem* _tweens = nullptr;
  UI::IUISpellBar* _uiSpellBar = nullptr;
  Engine::IRandom* _random = nullptr;
  std::unique_ptr<Engine::SeededRandom> _ownRandom;
  Tween::Sequence _sequence;
  Tween::TweenHandle _flight;
  bool _collected = false;
};

}  // namespace Game::Entities::GameItem
