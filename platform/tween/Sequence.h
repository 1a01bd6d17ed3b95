#pragma once
#include <functional>

#include "platform/tween/TweenHandle.h"

namespace Tween {

// A handle to a sequence: a timeline of tweens and callbacks that it owns and plays as one tween.
// Build it before its first step (the frame's tween phase after TweenSystem::CreateSequence); later
// additions are ignored. A tween can be added only while it is active, top-level and not yet stepped;
// anything else is ignored. A callback inserted at t fires when the sequence time passes t, one at 0
// on the sequence's first step; a yoyo cycle fires them again on the way back.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;

  // After everything added so far.
  const Sequence& Append(const TweenHandle& tween) const;
  // At the same time as the last tween appended, joined or inserted.
  const Sequence& Join(const TweenHandle& tween) const;
  const Sequence& Insert(float atSeconds, const TweenHandle& tween) const;
  const Sequence& AppendInterval(float seconds) const;
  const Sequence& AppendCallback(std::function<void()> callback) const;
  const Sequence& InsertCallback(float atSeconds, std::function<void()> callback) const;

 private:
  friend class TweenSystem;
  explicit Sequence(const TweenHandle& handle) : TweenHandle(handle) {}
};

}  // namespace Tween
