#pragma once
#include "kernel/Helpers/Timer.h"
#include "kernel/Interactable/IBounds.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace DI {
class Resolver;
}
namespace Engine {
class IRandom;
class ITime;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Image;
}

namespace Game::UI::RecArrows {

class UIShinyEffect;

// A guide arrow's idle life: its holder pulses, its glow breathes, and a shine sweeps across it
// every 8 to 12 seconds, the first one 0 to 10 seconds after it starts.
class RecArrowAnimation final : public Engine::Component,
                                public Context::IInjectable,
                                public Entities::Interactable::Interfaces::IBounds {
 public:
  explicit RecArrowAnimation(Tween::TweenSystem& tweens) : _tweens(tweens) {}
  void Construct(DI::Resolver& resolver) override;
  // `random` may be none: then every draw is the lowest value.
  void Construct(const Engine::ITime& time, Engine::IRandom* random);

  void OnStart() override;
  void Update() override;
  Entities::Interactable::Interfaces::Bounds GetBounds() const override;

  float SecondsToNextShine() const { return _timer.GetRest(); }

 private:
  float Draw(float min, float max) const;

  Tween::TweenSystem& _tweens;
  const Engine::ITime* _time = nullptr;
  Engine::IRandom* _random = nullptr;
  Helpers::Timer _timer{10, -1};
  Engine::Handle<UIShinyEffect> _shinyEffect;
  Engine::Handle<::UI::Image> _arrowShine;
  Tween::TweenHandle _pulse;
  Tween::TweenHandle _glow;
  Tween::TweenHandle _sweep;
};

}  // namespace Game::UI::RecArrows
