/*
 * Runs the idle effects of a guide arrow. Construct looks up the shine effect and the glow
 * picture, OnStart begins two endless tweens and sets the wait for the first sweep, and Update
 * counts that wait down, plays a sweep and draws the next wait. Each effect is skipped when the
 * piece it works on is missing.
 */
#include "hud/RecArrows/RecArrowAnimation.h"

#include "hud/Canvases/HudContext.h"
#include "hud/RecArrows/UIShinyEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/di/Resolver.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace Game::UI::RecArrows {

namespace {
constexpr float PulseScale = 0.9f;
constexpr float PulseSeconds = 1.0f;
constexpr float GlowAlpha = 0.2f;
constexpr float GlowSeconds = 1.0f;
constexpr float SweepSeconds = 1.8f;
constexpr float FirstSweepWithin = 10.0f;
constexpr float SweepEveryMin = 8.0f;
constexpr float SweepEveryMax = 12.0f;
constexpr float BoundsSide = 0.4f;
}  // namespace

void RecArrowAnimation::Construct(DI::Resolver& r) {
  Construct(r.Resolve<HudContext>().Engine.Time(), r.TryResolve<Engine::IRandom>());
}

void RecArrowAnimation::Construct(const Engine::ITime& time, Engine::IRandom* random) {
  _time = &time;
  _random = random;
  _shinyEffect = GetGameObject().Get<UIShinyEffect>();
  // The glow is the first picture below the arrow's own.
  for (Engine::GameObject* child : GetGameObject().Children())
    if (auto* image = child->Get<::UI::Image>()) {
      _arrowShine = image;
      break;
    }
}

float RecArrowAnimation::Draw(float min, float max) const { return _random ? _random->RangeFloat(min, max) : min; }

void RecArrowAnimation::OnStart() {
  _timer.Append(Draw(0, FirstSweepWithin));
  // The pulse scales the parent, not the arrow itself, so an arrow without a parent does not
  // pulse.
  if (Engine::GameObject* holder = GetGameObject().Parent())
    _pulse = Tween::ToVec3(_tweens, *holder, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                           {PulseScale, PulseScale, PulseScale}, PulseSeconds);
  // Endless back and forth loops: from scale 1 the holder shrinks to 0.9 in one second and grows
  // back in the next, a two second cycle.
  if (_pulse.IsActive()) _pulse.SetLoops(-1, Tween::LoopType::Yoyo);
  if (::UI::Image* glow = _arrowShine.Get()) {
    _glow = Tween::ToFloat(
        _tweens, glow, [glow] { return glow->GetColor().a; },
        [glow](float a) {
          // The colour is read afresh at each step and only its alpha replaced, so a tint set
          // meanwhile survives.
          Engine::Color c = glow->GetColor();
          c.a = a;
          glow->SetColor(c);
        },
        GlowAlpha, GlowSeconds);
    _glow.SetLoops(-1, Tween::LoopType::Yoyo);
  }
}

void RecArrowAnimation::Update() {
  if (!_time || !_timer.Tick(_time->DeltaTime())) return;
  if (UIShinyEffect* shine = _shinyEffect.Get()) {
    // A sweep takes the location from 1 down to 0 in 1.8 seconds. The last one ended at 0, so
    // without this reset the next would have no way to go.
    shine->SetLocation(1);
    _sweep = Tween::ToFloat(_tweens, *shine, &UIShinyEffect::Location, &UIShinyEffect::SetLocation, 0.0f, SweepSeconds);
  }
  // The shortest wait, 8 seconds, is longer than the 1.8 second sweep, so one sweep is over before
  // the next begins.
  _timer.Restart(Draw(SweepEveryMin, SweepEveryMax));
}

Entities::Interactable::Interfaces::Bounds RecArrowAnimation::GetBounds() const {
  return {GetGameObject().Position(), {BoundsSide, BoundsSide, BoundsSide}};
}

}  // namespace Game::UI::RecArrows
