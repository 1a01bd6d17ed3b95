#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace Tween {

class TweenSystem;
namespace detail {
class TweenCore;
}

// A generation-checked reference to one tween, passed by value. It reads inactive once the tween
// ended (completed or killed) and every operation on it then does nothing, also when its slot was
// reused. Settings return the handle so they chain. A tween nested in a sequence belongs to the
// sequence: configure it before appending it; afterwards its handle only answers the queries.
// A handle must not outlive its system.
class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsActive() const;
  // Active and not paused (a nested tween: its sequence is playing).
  bool IsPlaying() const;

  // Ends the tween where it stands and calls OnKill. With `complete` it completes with callbacks
  // instead (Complete(true)).
  void Kill(bool complete = false) const;
  // Jumps to the end values and ends. With callbacks: the sequence callbacks it passes, OnComplete,
  // then OnKill; without: none of them. An endless tween completes at the end of its current cycle.
  void Complete(bool withCallbacks) const;
  // Only these stop a tween; the game pause does not.
  const TweenHandle& Pause() const;
  const TweenHandle& Play() const;

  // Called once when the tween reaches its end by itself or through Complete with callbacks.
  const TweenHandle& OnComplete(std::function<void()> callback) const;
  // Called once when the tween ends for any reason but a destroyed target or Complete without callbacks.
  const TweenHandle& OnKill(std::function<void()> callback) const;
  // Seconds before the tween starts moving (its start values are still read at its first step).
  const TweenHandle& SetDelay(float seconds) const;
  // Ignored by sequences, whose timeline is linear.
  const TweenHandle& SetEase(Ease ease) const;
  // `loops` cycles; -1 (any negative) is endless and never completes by itself. 0 plays once.
  const TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Real time runs on the real clock: it ignores the time scale and the stall clamp of frame time.
  const TweenHandle& SetUpdate(bool useRealtime) const;
  // Ties the tween to an object: once the object is destroyed the tween is killed silently before
  // its next step, and the per-target calls of TweenSystem find it.
  const TweenHandle& SetTarget(Engine::Handle<Engine::Object> target) const;

  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 protected:
  friend class TweenSystem;
  TweenHandle(TweenSystem* system, uint32_t index, uint32_t generation)
      : _system(system), _index(index), _generation(generation) {}
  TweenSystem* System() const { return _system; }
  // The tween this handle may control: active and not nested in a sequence; else null.
  detail::TweenCore* Controlled() const;

 private:
  TweenSystem* _system = nullptr;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

}  // namespace Tween
