/*
 * Draws all the turning points of a shake up front and gives them to a ShakeTween, which is then
 * added to the system with a linear ease. The random source is used only during the call, so it
 * need not outlive it, and the number of draws depends on the settings.
 */
#include "platform/tween/Shake.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/detail/ShakeTween.h"

namespace Tween {

namespace {

// The turning points: each swing heads back the way the last one came, turned by up to the
// randomness either side, and reaches as far as the strength allows on each axis (less and less
// when fading out).
std::vector<Engine::Vec2> DrawTurns(const ShakeSettings& settings, Engine::IRandom& random) {
  const float duration = std::max(0.0f, settings.DurationSeconds);
  // With Vibrato 10, one second gives 10 swings, while 0.04 seconds rounds to 0 and is raised to
  // 2. A negative duration or vibrato counts as 0, which keeps the division by swings below valid.
  const int swings = std::max(2, static_cast<int>(std::lround(std::max(0, settings.Vibrato) * duration)));
  const float spread = std::clamp(settings.Randomness, 0.0f, 180.0f);
  constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
  std::vector<Engine::Vec2> turns;
  turns.reserve(swings);
  float angle = random.RangeFloat(0, 360);
  for (int i = 0; i < swings; ++i) {
    // Adding 180 turns the swing back the way it came. With no spread, a first angle of 30 is
    // followed by 210 and 390; the angle may grow past 360, as sine and cosine repeat.
    if (i > 0) angle += 180 + random.RangeFloat(-spread, spread);
    // When fading, 10 swings reach 1, 0.9 and so on down to 0.1. The last one is not zero, so the
    // return to rest is not among these points.
    float reach = settings.FadeOut ? 1 - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
    turns.push_back({std::cos(angle * DegToRad) * settings.Strength.x * reach,
                     std::sin(angle * DegToRad) * settings.Strength.y * reach});
  }
  return turns;
}

}  // namespace

TweenHandle Shake(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<Engine::Vec3()> getter,
                  std::function<void(Engine::Vec3)> setter, const ShakeSettings& settings, Engine::IRandom& random) {
  auto tween = std::make_unique<detail::ShakeTween>(std::move(getter), std::move(setter), DrawTurns(settings, random),
                                                    settings.DurationSeconds, settings.Snapping);
  tween->Target = target;
  tween->HasTarget = !target.Id().IsNull();
  TweenHandle handle = system.Add(std::move(tween));
  // Set through the handle once the tween is added, so that the shake does not take the system's
  // default ease; the caller can still set another on the returned handle.
  handle.SetEase(Ease::Linear);
  return handle;
}

TweenHandle ShakePosition(TweenSystem& system, Engine::GameObject& object, const ShakeSettings& settings,
                          Engine::IRandom& random) {
  Engine::GameObject* shaken = &object;
  return Shake(
      system, Engine::Handle<Engine::Object>(shaken), [shaken] { return shaken->LocalPosition(); },
      [shaken](Engine::Vec3 at) { shaken->SetLocalPosition(at); }, settings, random);
}

}  // namespace Tween
