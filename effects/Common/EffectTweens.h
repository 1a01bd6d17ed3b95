#pragma once
#include <concepts>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenShortcuts.h"

namespace Tween {
class TweenSystem;
}

namespace Game::FX {

// The alpha of anything coloured (a sprite renderer, an image) to `alpha` over `seconds`, from what
// it shows at the tween's first step; the colour itself stays.
template <typename T>
  requires requires(T& t, Engine::Color c) {
    { t.GetColor() } -> std::convertible_to<Engine::Color>;
    t.SetColor(c);
  }
Tween::TweenHandle FadeAlpha(Tween::TweenSystem& tweens, T& target, float alpha, float seconds) {
  return Tween::ToFloat(
      tweens, target, [](const T& t) { return t.GetColor().a; },
      [](T& t, float a) {
        Engine::Color c = t.GetColor();
        c.a = a;
        t.SetColor(c);
      },
      alpha, seconds);
}

// Turns the object by `degrees` about the depth axis, in world axes, over `seconds`, from the turn
// it has at the tween's first step.
inline Tween::TweenHandle RotateZBy(Tween::TweenSystem& tweens, Engine::GameObject& object, float degrees,
                                    float seconds) {
  auto from = std::make_shared<Engine::Quat>();
  Engine::GameObject* target = &object;
  return Tween::ToFloat(
      tweens, Engine::Handle<Engine::Object>(target),
      [target, from] {
        *from = target->Rotation();
        return 0.0f;
      },
      [target, from](float turned) { target->SetRotation(Engine::Quat::FromZDegrees(turned) * *from); }, degrees,
      seconds);
}

// Scales the object evenly to `scale` over `seconds`, from its scale at the tween's first step.
inline Tween::TweenHandle ScaleTo(Tween::TweenSystem& tweens, Engine::GameObject& object, float scale,
                                  float seconds) {
  return Tween::ToVec3(tweens, object, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                       {scale, scale, scale}, seconds);
}

}  // namespace Game::FX
