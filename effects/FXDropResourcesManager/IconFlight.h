#pragma once
#include <optional>

#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class GameObject;
}
namespace Tween {
class TweenSystem;
}

namespace Game::FX {

// Where a flying icon turns to (degrees about z, already the shortest way from where it stands) and
// in how many seconds; the turn starts with the flight.
struct IconTurn {
  float ZDegrees = 0;
  float Seconds = 0;
};

// Where a flying icon's size goes (all axes alike), from what it has when the change begins `Delay`
// seconds into the flight, over `Seconds`.
struct IconResize {
  float Delay = 0;
  float Scale = 1;
  float Seconds = 0;
};

// One tween that moves `icon` (its world position) from where it stands through `control` to
// `target` along the path curve over `seconds`, and turns it on the way when asked: the same motion
// as a path tween and a rotation tween started together, at the cost of one. The icon is its target.
Tween::TweenHandle FlyIcon(Tween::TweenSystem& tweens, Engine::GameObject& icon, Engine::Vec3 control,
                           Engine::Vec3 target, float seconds, std::optional<IconTurn> turn);
// The same, resizing the icon on the way as a scale tween inserted at `resize.Delay` would.
Tween::TweenHandle FlyIcon(Tween::TweenSystem& tweens, Engine::GameObject& icon, Engine::Vec3 control,
                           Engine::Vec3 target, float seconds, std::optional<IconTurn> turn, IconResize resize);

}  // namespace Game::FX
