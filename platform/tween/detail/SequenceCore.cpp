/*
 * Keeps nested tweens and callbacks in one list sorted by start time and walks it forwards or
 * backwards as the sequence time moves. GotoPoint splits a jump into whole cycles and a remainder,
 * and MoveTo applies each stretch, capturing a tween's start just before its first step. The time,
 * cycle, halt index and Done flags remember what has been passed, so a step depends on the ones
 * before it. Items have to be placed before the first step, because the halt position is an index
 * into the list.
 */
#include "platform/tween/detail/SequenceCore.h"

#include <algorithm>

namespace Tween::detail {

namespace {
bool Reached(double at, double time) { return at <= time + TimeEpsilon; }
}  // namespace

void SequenceCore::Place(Item item) {
  // upper_bound lands behind items with an equal start, which keeps items at one time in the order
  // they were added.
  auto it = std::upper_bound(_items.begin(), _items.end(), item.Start,
                             [](double start, const Item& i) { return start < i.Start; });
  _items.insert(it, std::move(item));
}

void SequenceCore::Insert(double atSeconds, std::unique_ptr<TweenCore> tween) {
  atSeconds = std::max(0.0, atSeconds);
  tween->Parent = this;
  // An infinite length would make the sequence's own duration infinite, and nothing could be
  // appended behind it.
  if (tween->IsEndless()) tween->Loops = 1;
  // The delay is folded into the start: inserted at 2 with delay 0.5 and length 1, a tween starts
  // at 2.5 and stretches the sequence to 3.5.
  double start = atSeconds + std::max(0.0, tween->Delay);
  tween->Delay = 0;
  _duration = std::max(_duration, start + tween->FullDuration());
  // Kept without the delay, so a tween joined to that one is inserted at 2, not 2.5.
  _lastInsert = atSeconds;
  Item item;
  item.Start = start;
  item.Tween = std::move(tween);
  Place(std::move(item));
}

void SequenceCore::Append(std::unique_ptr<TweenCore> tween) { Insert(_duration, std::move(tween)); }

void SequenceCore::Join(std::unique_ptr<TweenCore> tween) {
  double at = _lastInsert;
  Insert(at, std::move(tween));
}

void SequenceCore::AppendInterval(double seconds) {
  // A Join after the interval starts where the interval begins, not behind it.
  _lastInsert = _duration;
  _duration += std::max(0.0, seconds);
}

void SequenceCore::AppendCallback(std::function<void()> fn) { InsertCallback(_duration, std::move(fn)); }

void SequenceCore::InsertCallback(double atSeconds, std::function<void()> fn) {
  atSeconds = std::max(0.0, atSeconds);
  _duration = std::max(_duration, atSeconds);
  Item item;
  item.Start = atSeconds;
  item.Callback = std::move(fn);
  Place(std::move(item));
}

bool SequenceCore::AreHeldTargetsAlive() const {
  // The tweens of a sequence mostly move one object: an id just found alive is not looked up again.
  Engine::ObjectId checked;
  for (auto& item : _items) {
    if (!item.Tween) continue;
    const TweenCore& tween = *item.Tween;
    if (!tween.HoldsTweens && tween.HasTarget && !checked.IsNull() && tween.Target.Id() == checked) continue;
    if (!tween.AreTargetsAlive()) return false;
    if (tween.HasTarget) checked = tween.Target.Id();
  }
  return true;
}

void SequenceCore::ForEachNested(const std::function<void(TweenCore&)>& fn) {
  for (auto& item : _items) {
    if (!item.Tween) continue;
    fn(*item.Tween);
    item.Tween->ForEachNested(fn);
  }
}

void SequenceCore::RewindItems() {
  // Latest first, so that of two tweens on one value the earliest one's start value wins.
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    it->Done = false;
    if (it->Tween) it->Tween->Rewind();
  }
}

void SequenceCore::Rewind() {
  RewindItems();
  _haltedAt = NotHalted;
  _cycle = 0;
  _time = -1;
}

void SequenceCore::GotoPoint(LoopPoint point, bool withCallbacks) {
  double d = _duration;
  if (d <= 0) {
    // All items sit at 0 here: the first call moves from -1 to 0 and applies them, and later calls
    // find no distance to cover until a Rewind.
    MoveTo(0, withCallbacks);
    return;
  }
  if (point.Cycle < _cycle) {
    // Only a yoyo sequence around this one goes back across our loops: replay to the point silently.
    Rewind();
    withCallbacks = false;
  }
  while (_cycle < point.Cycle) {
    // Finishes the current cycle before entering the next. With a duration of 2, going from 1.5 in
    // cycle 0 to 0.5 in cycle 1 moves to 2 first; then a restart moves from -1 to 0.5, and a yoyo
    // moves back to 1.5.
    MoveTo(IsReversed(_cycle) ? 0 : d, withCallbacks);
    if (IsHalted()) return;
    ++_cycle;
    if (Looping == LoopType::Restart) {
      RewindItems();
      _time = -1;
    } else if (!IsReversed(_cycle)) {
      // A forward cycle starts over from 0; with Done still set, MoveTo would skip the tweens that
      // finished in the forward cycle before.
      for (auto& item : _items) item.Done = false;
    }
  }
  MoveTo(IsReversed(_cycle) ? d - point.Local : point.Local, withCallbacks);
}

void SequenceCore::MoveTo(double to, bool withCallbacks) {
  double from = _time;
  if (to > from) {
    _time = to;
    // After a halt at item `_haltedAt`, the items behind it at the same time have not been passed yet.
    size_t resumeAfter = _haltedAt;
    _haltedAt = NotHalted;
    for (size_t i = 0; i < _items.size(); ++i) {
      Item& item = _items[i];
      // The list is sorted by start, so no item behind this one is due either.
      if (!Reached(item.Start, to)) break;
      if (item.Tween) {
        if (item.Done) continue;
        TweenCore& tween = *item.Tween;
        if (!tween.Captured) {
          tween.Captured = true;
          tween.CaptureStart();
        }
        double full = tween.FullDuration();
        double local = std::clamp(to - item.Start, 0.0, full);
        bool done = local >= full - TimeEpsilon;
        tween.GotoPoint(tween.Locate(done ? full : local), withCallbacks);
        if (done) {
          item.Done = true;
          if (withCallbacks && tween.OnCompleteFn) tween.OnCompleteFn();
        }
      } else if (withCallbacks) {
        // Halted at index 2 at time 1, a callback at index 3 that also starts at 1 still has to
        // run, although its start is no later than the time already reached.
        bool passed = Reached(item.Start, from) && !(resumeAfter != NotHalted && i > resumeAfter);
        if (!passed) item.Callback();
      }
      if (IsHalted()) {
        // A callback killed or completed us: the completion goes on from here.
        _time = item.Start;
        _haltedAt = i;
        return;
      }
    }
  } else if (to < from) {
    _time = to;
    // Going back, later items are applied first, so of two tweens on one value the earlier one
    // writes last.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
      Item& item = *it;
      if (item.Tween) {
        TweenCore& tween = *item.Tween;
        double full = tween.FullDuration();
        if (from <= item.Start + TimeEpsilon || !tween.Captured) continue;  // not reached yet
        if (to >= item.Start + full - TimeEpsilon) continue;                // stays at its end
        tween.GotoPoint(tween.Locate(std::clamp(to - item.Start, 0.0, full)), withCallbacks);
      } else if (withCallbacks && item.Start >= to - TimeEpsilon && item.Start < from - TimeEpsilon) {
        item.Callback();
      }
      if (IsHalted()) {
        _time = item.Start;
        return;
      }
    }
  }
}

}  // namespace Tween::detail
