#pragma once
#include "objects/Forward/ForwardStateController.h"
#include "platform/core/Routine.h"
#include "platform/tween/Sequence.h"

namespace Engine {
class IRandom;
class SeededRandom;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::Entities::Interactable {

// A meteor that falls onto its waypoint once the waypoint is free (and, with IsTrigger, once the
// Trigger object no longer blocks its own waypoint), blocking it from the start of the fall, and
// must then be broken by taps.
class MeteorStateController : public ForwardStateController {
 public:
  MeteorStateController();
  ~MeteorStateController() override;

  // Authored: wait for the trigger; seconds before the fall (none with IsTrigger); the fall's
  // length; the object whose stage must let go of its waypoint first (may be none).
  bool IsTrigger = false;
  float DelayFalling = 0;
  float TimeFalling = 1.5f;
  Engine::Handle<StateController> Trigger;

  void Construct(DI::Resolver& resolver) override;
  using StateController::Construct;
  void Initialize() override;
  void Update() override;

  bool IsFalling() const { return _falling; }
  Engine::Vec3 GetStartPosition() const { return _startPos; }

  // "IsTrigger", "DelayFalling", "TimeFalling" ("Trigger" is a reference, read by the registration).
  static const Engine::FieldTable<MeteorStateController>& Fields();

 private:
  bool IsFallAllowed() const;
  Engine::Routine Fall();

  Engine::Vec3 _startPos;
  bool _falling = false;
  Tween::TweenSystem* _tweens = nullptr;
  Engine::IRandom* _random = nullptr;
  std::unique_ptr<Engine::SeededRandom> _ownRandom;
  Tween::Sequence _fall;
};

}  // namespace Game::Entities::Interactable
