/*
 * Builds a jump as a sequence that holds a single JumpTween. The tween goes to the system first,
 * since Append needs a handle to it, and the target is set on both the tween and the sequence
 * around it.
 */
#include "platform/tween/Jump.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/detail/JumpTween.h"

namespace Tween {

Sequence Jump(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<Engine::Vec3()> getter,
              std::function<void(Engine::Vec3)> setter, Engine::Vec3 end, float height, int count,
              float durationSeconds) {
  auto jump = std::make_unique<detail::JumpTween>(std::move(getter), std::move(setter), end, height, count,
                                                  durationSeconds);
  jump->Target = target;
  // A null id means the caller gave no target.
  jump->HasTarget = !target.Id().IsNull();
  TweenHandle hops = system.Add(std::move(jump));
  Sequence sequence = system.CreateSequence();
  sequence.Append(hops);
  sequence.SetTarget(target);
  return sequence;
}

Sequence JumpPosition(TweenSystem& system, Engine::GameObject& object, Engine::Vec3 end, float height, int count,
                      float durationSeconds) {
  // The lambdas copy this pointer and do not keep the object alive, so they must not be called
  // after it is gone.
  Engine::GameObject* jumper = &object;
  return Jump(
      system, Engine::Handle<Engine::Object>(jumper), [jumper] { return jumper->Position(); },
      [jumper](Engine::Vec3 at) { jumper->SetPosition(at); }, end, height, count, durationSeconds);
}

}  // namespace Tween
