/*
 * Creates a PathTween, gives it its target and hands it to the system, whose handle is returned.
 * The two object versions differ only in the position they read and write, world or local, and
 * both go through Path.
 */
#include "platform/tween/Path.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/detail/PathTween.h"

namespace Tween {

TweenHandle Path(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<Engine::Vec3()> getter,
                 std::function<void(Engine::Vec3)> setter, std::vector<Engine::Vec3> points, float durationSeconds,
                 PathType type) {
  // The last argument chooses straight lines; a type other than Linear gives the curve. Points are
  // moved in, so the tween has its own list.
  auto tween = std::make_unique<detail::PathTween>(std::move(getter), std::move(setter), std::move(points),
                                                   durationSeconds, PathResolution, type == PathType::Linear);
  tween->Target = target;
  tween->HasTarget = !target.Id().IsNull();
  return system.Add(std::move(tween));
}

TweenHandle PathPosition(TweenSystem& system, Engine::GameObject& object, std::vector<Engine::Vec3> points,
                         float durationSeconds, PathType type) {
  // The lambdas hold a plain pointer that does not keep the object alive, so it has to exist
  // whenever they run.
  Engine::GameObject* mover = &object;
  return Path(
      system, Engine::Handle<Engine::Object>(mover), [mover] { return mover->Position(); },
      [mover](Engine::Vec3 at) { mover->SetPosition(at); }, std::move(points), durationSeconds, type);
}

TweenHandle PathLocalPosition(TweenSystem& system, Engine::GameObject& object, std::vector<Engine::Vec3> points,
                              float durationSeconds, PathType type) {
  Engine::GameObject* mover = &object;
  // Getter and setter must use the same space: reading a world position and writing a local one
  // would shift an object whose parent is not at the origin.
  return Path(
      system, Engine::Handle<Engine::Object>(mover), [mover] { return mover->LocalPosition(); },
      [mover](Engine::Vec3 at) { mover->SetLocalPosition(at); }, std::move(points), durationSeconds, type);
}

}  // namespace Tween
