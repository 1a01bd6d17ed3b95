/*
 * Passes each addition on to the timeline behind the handle, mostly through the TweenSystem. Every
 * method returns the same handle for chaining, even when nothing was added, and is const because
 * the handle itself does not change.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenSystem.h"
#include "platform/tween/detail/SequenceCore.h"

namespace Tween {

const Sequence& Sequence::Append(const TweenHandle& tween) const {
  if (System()) System()->AddToSequence(*this, tween, TweenSystem::Placement::Append, 0);
  return *this;
}

const Sequence& Sequence::Join(const TweenHandle& tween) const {
  if (System()) System()->AddToSequence(*this, tween, TweenSystem::Placement::Join, 0);
  return *this;
}

const Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) const {
  if (System()) System()->AddToSequence(*this, tween, TweenSystem::Placement::Insert, atSeconds);
  return *this;
}

const Sequence& Sequence::AppendInterval(float seconds) const {
  // The cast gives null when there is nothing to control or it is no sequence, and the interval is
  // then dropped. This call goes straight to the core, so it tests Captured itself.
  auto* core = dynamic_cast<detail::SequenceCore*>(Controlled());
  if (core && !core->Captured) core->AppendInterval(seconds);
  return *this;
}

const Sequence& Sequence::AppendCallback(std::function<void()> callback) const {
  // The flag true means append, with 0 as the time; InsertCallback passes false and the caller's
  // time.
  if (System()) System()->AddCallbackToSequence(*this, std::move(callback), true, 0);
  return *this;
}

const Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  if (System()) System()->AddCallbackToSequence(*this, std::move(callback), false, atSeconds);
  return *this;
}

}  // namespace Tween
