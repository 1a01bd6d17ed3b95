#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/detail/TweenCore.h"

namespace Tween::detail {

// A timeline of nested tweens and callbacks, which it owns. Nested tweens capture their start values
// when the sequence time first reaches them, so a tween appended after another on the same value
// starts where the first one ended. The timeline itself is linear.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { HoldsTweens = true; }
  double CycleDuration() const override { return _duration; }
  void CaptureStart() override {}
  void GotoPoint(LoopPoint point, bool withCallbacks) override;
  void Rewind() override;
  bool AreHeldTargetsAlive() const override;
  void ForEachNested(const std::function<void(TweenCore&)>& fn) override;

  // Building, before the first step. The tween's own delay moves its start; an endless tween plays once.
  void Append(std::unique_ptr<TweenCore> tween);
  void Join(std::unique_ptr<TweenCore> tween);
  void Insert(double atSeconds, std::unique_ptr<TweenCore> tween);
  void AppendInterval(double seconds);
  void AppendCallback(std::function<void()> fn);
  void InsertCallback(double atSeconds, std::function<void()> fn);

 private:
  struct Item {
    double Start = 0;
    std::unique_ptr<TweenCore> Tween;  // or else a callback
    std::function<void()> Callback;
    bool Done = false;  // the tween reached its end in this cycle
  };
  void Place(Item item);
  // Moves the timeline inside the current cycle, forwards or backwards, applying what it passes.
  void MoveTo(double to, bool withCallbacks);
  void RewindItems();

  std::vector<Item> _items;  // by start time, then in the order they were added
  double _duration = 0;
  double _lastInsert = 0;  // where Join puts the next tween
  int64_t _cycle = 0;
  double _time = -1;  // before the start: callbacks at 0 fire on the first move
  static constexpr size_t NotHalted = static_cast<size_t>(-1);
  size_t _haltedAt = NotHalted;
};

}  // namespace Tween::detail
