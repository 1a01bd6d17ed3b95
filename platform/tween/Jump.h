#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"

namespace Engine {
class GameObject;
}

namespace Tween {

class TweenSystem;

// A jump of a position through a getter and a setter, on `target` (an empty handle for none): from
// where it stands at the first step to `end` in `durationSeconds`, hopping `count` times (at least
// once) up to `height` above the straight line, along +y. It is a sequence, so it answers IsPlaying
// and Kill like one; Complete(false) lands it on `end` without calling back. The move to the end
// takes the system's default ease; the hops always peak at the middle of their share of the time.
Sequence Jump(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<Engine::Vec3()> getter,
              std::function<void(Engine::Vec3)> setter, Engine::Vec3 end, float height, int count,
              float durationSeconds);
// The same on an object's world position; the object is the target.
Sequence JumpPosition(TweenSystem& system, Engine::GameObject& object, Engine::Vec3 end, float height, int count,
                      float durationSeconds);

}  // namespace Tween
