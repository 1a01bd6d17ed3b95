/*
 * Builds getter and setter tweens and hands them to a system. The public functions differ only in
 * their value type and share one template, which creates the tween, ties it to its target and adds
 * it. The returned handle can still be configured before the first step.
 */
#include "platform/tween/TweenShortcuts.h"

#include <memory>

#include "platform/tween/TweenSystem.h"
#include "platform/tween/detail/ValueTween.h"

namespace Tween {

namespace {
template <typename T>
TweenHandle AddValue(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<T()> getter,
                     std::function<void(T)> setter, T end, float durationSeconds) {
  auto tween = std::make_unique<detail::ValueTween<T>>(std::move(getter), std::move(setter), end, durationSeconds);
  tween->Target = target;
  // With an empty target this stays false, and the per-target calls of the system skip the tween.
  tween->HasTarget = !target.Id().IsNull();
  // Add overwrites the curve with the default ease, so an ease must be set through the returned
  // handle.
  return system.Add(std::move(tween));
}
}  // namespace

TweenHandle ToFloat(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<float()> getter,
                    std::function<void(float)> setter, float end, float durationSeconds) {
  return AddValue(system, target, std::move(getter), std::move(setter), end, durationSeconds);
}

TweenHandle ToVec3(TweenSystem& system, Engine::Handle<Engine::Object> target,
                   std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter,
                   Engine::Vec3 end, float durationSeconds) {
  return AddValue(system, target, std::move(getter), std::move(setter), end, durationSeconds);
}

TweenHandle ToColor(TweenSystem& system, Engine::Handle<Engine::Object> target,
                    std::function<Engine::Color()> getter, std::function<void(Engine::Color)> setter,
                    Engine::Color end, float durationSeconds) {
  return AddValue(system, target, std::move(getter), std::move(setter), end, durationSeconds);
}

}  // namespace Tween
