/*
 * Converts a position in seconds into a loop cycle and the time inside it, and answers from the
 * top of the parent chain whether a walk must stop.
 */
#include "platform/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/World.h"

namespace Tween::detail {

double TweenCore::FullDuration() const {
  if (IsEndless()) return std::numeric_limits<double>::infinity();
  return CycleDuration() * Loops;
}

LoopPoint TweenCore::Locate(double position) const {
  double d = CycleDuration();
  if (d <= 0) return {0, 0};
  // Within the first cycle (most tweens have only one): no division needed.
  if (position + TimeEpsilon < d) return {0, std::max(0.0, position)};
  // The very end belongs to the last cycle: with 3 loops of 2 s, position 6 gives {2, 2}, not {3,
  // 0}, the start of a fourth.
  if (!IsEndless() && position >= FullDuration() - TimeEpsilon) return {Loops - 1, d};
  auto cycle = static_cast<int64_t>(std::floor((position + TimeEpsilon) / d));
  return {cycle, std::max(0.0, position - static_cast<double>(cycle) * d)};
}

LoopPoint TweenCore::FinalPoint(double position) const {
  double d = CycleDuration();
  if (d <= 0) return {IsEndless() ? 0 : Loops - 1, 0};
  if (!IsEndless()) return {Loops - 1, d};
  return {static_cast<int64_t>(std::floor((std::max(0.0, position) + TimeEpsilon) / d)), d};
}

TweenCore& TweenCore::Root() {
  TweenCore* t = this;
  while (t->Parent) t = t->Parent;
  return *t;
}

bool TweenCore::IsHalted() {
  TweenCore& root = Root();
  // A PendingComplete of 0 is already a request, one without callbacks, hence the comparison with
  // >= 0.
  return root.Ended || root.PendingComplete >= 0;
}

}  // namespace Tween::detail
