#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class GameObject;
}

namespace Tween {

class TweenSystem;

// Samples per segment with which a path is measured.
inline constexpr int PathResolution = 10;

// How a path joins its points: a Catmull-Rom curve through them, or straight lines.
enum class PathType : int32_t { CatmullRom = 0, Linear = 1 };

// A move of a position through a getter and a setter, on `target` (an empty handle for none), along
// a path in full 3D (a Catmull-Rom curve, or straight lines): from where it stands at the first step
// through `points` in order, ending exactly on the last one, at an even speed along the path's length
// (measured at PathResolution samples per segment) shaped by the tween's ease (the system's default
// unless set). No points: it stays where it is for the duration.
TweenHandle Path(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<Engine::Vec3()> getter,
                 std::function<void(Engine::Vec3)> setter, std::vector<Engine::Vec3> points, float durationSeconds,
                 PathType type = PathType::CatmullRom);
// The same on an object's world position, or on its local position (points in its parent's space);
// the object is the target.
TweenHandle PathPosition(TweenSystem& system, Engine::GameObject& object, std::vector<Engine::Vec3> points,
                         float durationSeconds, PathType type = PathType::CatmullRom);
TweenHandle PathLocalPosition(TweenSystem& system, Engine::GameObject& object, std::vector<Engine::Vec3> points,
                              float durationSeconds, PathType type = PathType::CatmullRom);

}  // namespace Tween
