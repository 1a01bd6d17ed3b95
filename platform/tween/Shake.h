#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class GameObject;
class IRandom;
}  // namespace Engine

namespace Tween {

class TweenSystem;

// How a shake moves: it swings its value around where it stood at the first step, in the x–y plane
// (z is left alone), and comes back to rest there at the end.
struct ShakeSettings {
  float DurationSeconds = 1;
  // The largest offset on each axis; (0, f) shakes up and down only.
  Engine::Vec2 Strength{1, 1};
  // Swings per second (at least two in all).
  int Vibrato = 10;
  // Degrees by which each swing may turn away from straight back along the last one (0 to 180):
  // 0 swings to and fro on one line, 180 may go anywhere.
  float Randomness = 90;
  // Whole units only.
  bool Snapping = false;
  // The swings shrink to nothing over the duration; without it they stay full until the end.
  bool FadeOut = true;
};

// A shake of a value through a getter and a setter, on `target` (an empty handle for none). The
// swings are drawn from `random` inside this call. Runs linearly unless another ease is set.
TweenHandle Shake(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<Engine::Vec3()> getter,
                  std::function<void(Engine::Vec3)> setter, const ShakeSettings& settings, Engine::IRandom& random);
// The same on an object's local position; the object is the target.
TweenHandle ShakePosition(TweenSystem& system, Engine::GameObject& object, const ShakeSettings& settings,
                          Engine::IRandom& random);

}  // namespace Tween
