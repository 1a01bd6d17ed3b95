#pragma once
#include <concepts>
#include <functional>
#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/tween/TweenHandle.h"

namespace Tween {

class TweenSystem;

// Tweens of a value through a getter and a setter, to `end` over `durationSeconds`, on `target` (an
// empty handle for none). The start value is what the getter reads at the first step. Getter and
// setter are never called once the target is destroyed: the tween dies silently first.
TweenHandle ToFloat(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<float()> getter,
                    std::function<void(float)> setter, float end, float durationSeconds);
TweenHandle ToVec3(TweenSystem& system, Engine::Handle<Engine::Object> target,
                   std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter,
                   Engine::Vec3 end, float durationSeconds);
TweenHandle ToColor(TweenSystem& system, Engine::Handle<Engine::Object> target,
                    std::function<Engine::Color()> getter, std::function<void(Engine::Color)> setter,
                    Engine::Color end, float durationSeconds);

// The same through the target's own accessors, the target being the object itself:
//   Tween::ToFloat(tweens, image, &Image::Alpha, &Image::SetAlpha, 1.0f, 1.0f);
//   Tween::ToVec3(tweens, gameObject, &GameObject::LocalScale, &GameObject::SetLocalScale, {1, 1, 1}, 0.5f);
// Getter and setter are anything std::invoke takes with the object (member functions, lambdas).
template <typename T, typename Getter, typename Setter>
  requires std::derived_from<T, Engine::Object>
TweenHandle ToFloat(TweenSystem& system, T& target, Getter getter, Setter setter, float end, float durationSeconds) {
  T* object = &target;
  return ToFloat(
      system, Engine::Handle<Engine::Object>(object),
      [object, getter] { return static_cast<float>(std::invoke(getter, *object)); },
      [object, setter](float v) { std::invoke(setter, *object, v); }, end, durationSeconds);
}

template <typename T, typename Getter, typename Setter>
  requires std::derived_from<T, Engine::Object>
TweenHandle ToVec3(TweenSystem& system, T& target, Getter getter, Setter setter, Engine::Vec3 end,
                   float durationSeconds) {
  T* object = &target;
  return ToVec3(
      system, Engine::Handle<Engine::Object>(object),
      [object, getter] { return static_cast<Engine::Vec3>(std::invoke(getter, *object)); },
      [object, setter](Engine::Vec3 v) { std::invoke(setter, *object, v); }, end, durationSeconds);
}

template <typename T, typename Getter, typename Setter>
  requires std::derived_from<T, Engine::Object>
TweenHandle ToColor(TweenSystem& system, T& target, Getter getter, Setter setter, Engine::Color end,
                    float durationSeconds) {
  T* object = &target;
  return ToColor(
      system, Engine::Handle<Engine::Object>(object),
      [object, getter] { return static_cast<Engine::Color>(std::invoke(getter, *object)); },
      [object, setter](Engine::Color v) { std::invoke(setter, *object, v); }, end, durationSeconds);
}

}  // namespace Tween
