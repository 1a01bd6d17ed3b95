#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Object.h"
#include "platform/core/SlotMap.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace Tween::detail {

// Frame times add up in float; two moments closer than this are the same moment, so a 0.3 s wait
// ends in the third 0.1 s frame.
inline constexpr double TimeEpsilon = 1e-5;

// Where a tween stands: its loop cycle and the seconds into that cycle.
struct LoopPoint {
  int64_t Cycle = 0;
  double Local = 0;
};

// One tween as the system keeps it: settings, run state and how to apply a point in time. The system
// owns top-level tweens; a sequence owns the tweens nested in it. Handles reach it through its slot.
// Kinds (a value through a setter, a sequence, a bare call) implement the virtuals; new kinds (paths,
// punches, shakes) plug in the same way through TweenSystem::Add.
class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // Seconds of one loop cycle (0 for an instant tween).
  virtual double CycleDuration() const = 0;
  // Reads the start values; called once, at the first step.
  virtual void CaptureStart() = 0;
  // Applies the state at `point`; sequences run the callbacks they pass when `withCallbacks`.
  virtual void GotoPoint(LoopPoint point, bool withCallbacks) = 0;
  // Back to the start values, for a sequence's next restart cycle.
  virtual void Rewind() {}
  // False once the target of this tween, or of any tween nested in it, was destroyed. Checked before
  // every step: only tweens that hold others ask them.
  bool AreTargetsAlive() const {
    if (HasTarget && !Target.IsAlive()) return false;
    return !HoldsTweens || AreHeldTargetsAlive();
  }
  // The targets of the tweens nested in this one.
  virtual bool AreHeldTargetsAlive() const { return true; }
  // Every tween nested below this one, depth first.
  virtual void ForEachNested(const std::function<void(TweenCore&)>& /*fn*/) {}

  bool IsEndless() const { return Loops < 0; }
  bool IsReversed(int64_t cycle) const { return Looping == LoopType::Yoyo && cycle % 2 == 1; }
  // One cycle times the loops; infinite when endless.
  double FullDuration() const;
  // The point at `position` seconds (delay excluded); the end of the last cycle from its end on.
  LoopPoint Locate(double position) const;
  // Where Complete puts the tween: the end of the last cycle, or of the current one when endless.
  LoopPoint FinalPoint(double position) const;
  TweenCore& Root();
  // The top-level tween ended or was asked to complete: a sequence stops walking its items.
  bool IsHalted();

  // Settings.
  double Delay = 0;
  int Loops = 1;  // -1: endless
  LoopType Looping = LoopType::Restart;
  Ease Curve = Ease::OutQuad;
  bool UseRealtime = false;
  bool Paused = false;
  std::function<void()> OnCompleteFn;
  std::function<void()> OnKillFn;
  Engine::Handle<Engine::Object> Target;
  bool HasTarget = false;

  // Run state.
  bool Captured = false;
  bool Ended = false;
  bool Busy = false;         // inside its own step or completion
  int PendingComplete = -1;  // asked to complete while busy: 0 without, 1 with callbacks
  bool Completing = false;   // inside Complete: a second request from its callbacks changes nothing
  double Elapsed = 0;        // seconds since the first step, delay included
  TweenCore* Parent = nullptr;
  bool HoldsTweens = false;  // a sequence: its targets include those of the tweens it holds
  Engine::SlotId Slot;
};

}  // namespace Tween::detail
