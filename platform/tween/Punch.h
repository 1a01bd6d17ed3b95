#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class GameObject;
}

namespace Tween {

class TweenSystem;

// How a punch moves: its value is knocked by `Strength` away from where it stood at the first step
// and swings back and forth, less each time, until it rests there again at the end.
struct PunchSettings {
  float DurationSeconds = 1;
  Engine::Vec3 Strength{1, 1, 1};
  // Swings per second (at least one in all).
  int Vibrato = 10;
  // How far the swings go past the start on the other side, as a share of the swing before
  // (0 to 1; larger values count as 1): 0 only ever swings towards the strength.
  float Elasticity = 1;
};

// A punch of a value through a getter and a setter, on `target` (an empty handle for none). Runs
// linearly unless another ease is set; loops (SetLoops) start each cycle from the same start value,
// and every cycle ends exactly on it.
TweenHandle Punch(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<Engine::Vec3()> getter,
                  std::function<void(Engine::Vec3)> setter, const PunchSettings& settings);
// The same on an object's local scale, local position or local rotation; the object is the target.
// A rotation's strength is in degrees about the x, y and z axes, turned on top of the rotation the
// object had at the first step, to which it returns exactly.
TweenHandle PunchScale(TweenSystem& system, Engine::GameObject& object, const PunchSettings& settings);
TweenHandle PunchPosition(TweenSystem& system, Engine::GameObject& object, const PunchSettings& settings);
TweenHandle PunchRotation(TweenSystem& system, Engine::GameObject& object, const PunchSettings& settings);

}  // namespace Tween
