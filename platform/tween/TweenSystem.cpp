/*
 * Steps, completes and ends tweens while their callbacks may re-enter the system. Step walks the
 * top-level list and passes each live tween to Advance, which moves it and leads to End once it is
 * done; kills and completions arrive from handles or per-target calls and also finish in End. End
 * marks a tween and frees its slot, but the record stays in the list until the depth count is back
 * at 0 and Compact runs. Code that calls back must therefore hold a Depth and check Ended again
 * afterwards.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/detail/CallTween.h"
#include "platform/tween/detail/SequenceCore.h"

namespace Tween {

using detail::TimeEpsilon;
using detail::TweenCore;

// Nests freely: only the destructor that brings the count back to 0 compacts, also when an
// exception unwinds. Until then raw tween pointers and indexes into _tweens stay valid.
class TweenSystem::Depth {
 public:
  explicit Depth(TweenSystem& system) : _system(system) { ++_system._depth; }
  ~Depth() {
    if (--_system._depth == 0) _system.Compact();
  }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;

 private:
  TweenSystem& _system;
};

namespace {
// Sets a flag of a tween for the length of a call, also when a callback throws: Busy while a tween is
// inside its own step, so that a Complete from one of its callbacks waits for the step.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : _flag(flag) { _flag = true; }
  ~FlagScope() { _flag = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& _flag;
};
}  // namespace

TweenSystem::TweenSystem(Engine::ILog& log) : _log(log) {}

// The hook captures this, so it must be gone before the members are.
TweenSystem::~TweenSystem() { Uninstall(); }

void TweenSystem::Install(Engine::Engine& engine) {
  // Drops an earlier hook first, so that installing twice does not step the tweens twice a frame.
  Uninstall();
  _engine = &engine;
  _hook = engine.AddPhaseHook(Engine::FramePhase::Tweens, [this] { Step(_engine->Time()); });
}

void TweenSystem::Uninstall() {
  _hook.Unsubscribe();
  _engine = nullptr;
}

TweenHandle TweenSystem::Add(std::unique_ptr<TweenCore> tween) {
  if (!tween) return {};
  tween->Curve = _defaultEase;
  // The slot keeps the raw pointer, which stays valid when the vector grows, as only the
  // unique_ptr moves.
  const Engine::SlotId id = _slots.Insert(tween.get());
  tween->Slot = id;
  _tweens.push_back(std::move(tween));
  return TweenHandle(this, id.Index, id.Generation);
}

Sequence TweenSystem::CreateSequence() {
  auto sequence = std::make_unique<detail::SequenceCore>();
  return Sequence(Add(std::move(sequence)));
}

TweenHandle TweenSystem::DelayedCall(float seconds, std::function<void()> callback, bool realtime) {
  auto call = std::make_unique<detail::CallTween>();
  // The tween has no duration of its own, so it is done once the delay has passed. Even a delay of
  // 0 calls back from a later Step, not from inside this call.
  call->Delay = std::max(0.0f, seconds);
  call->UseRealtime = realtime;
  call->OnCompleteFn = std::move(callback);
  return Add(std::move(call));
}

void TweenSystem::Step(const Engine::ITime& time) {
  // Real time comes from the real clock between two steps, not from the clamped frame time.
  double now = time.RealtimeSinceStartup();
  // The first step has no earlier reading and counts as 0, as does a clock that went backwards.
  double realDt = _hasLastRealtime ? std::max(0.0, now - _lastRealtime) : 0.0;
  _lastRealtime = now;
  _hasLastRealtime = true;
  double dt = time.DeltaTime();

  Depth depth(*this);
  // A snapshot: tweens added by callbacks lie past `count` and wait for the next frame; ended ones
  // stay in place until the outermost call returns.
  size_t count = _tweens.size();
  // Goes by index because a callback that adds a tween can reallocate the vector.
  for (size_t i = 0; i < count; ++i) {
    TweenCore* tween = _tweens[i].get();
    if (!tween || tween->Ended) continue;
    try {
      // Checked before Paused, so a paused tween also goes once its target is destroyed.
      if (!tween->AreTargetsAlive()) {
        End(*tween, false, false);
        continue;
      }
      if (tween->Paused) continue;
      Advance(*tween, tween->UseRealtime ? realDt : dt);
    } catch (const std::exception& e) {
      _log.ErrorF("Tween step failed: {}", e.what());
      // Only the failing tween ends, without callbacks, and the loop goes on. If the exception
      // came from a callback run by End, the tween is already marked and this does nothing.
      End(*tween, false, false);
    }
  }
}

void TweenSystem::Advance(TweenCore& tween, double dt) {
  // The start values are read in the first step even while a delay is still running.
  if (!tween.Captured) {
    tween.Captured = true;
    tween.CaptureStart();
    dt = 0;
  }
  tween.Elapsed += dt;
  // With a delay of 0.5 and steps of 0.2, Elapsed runs 0, 0.2, 0.4, 0.6, so the fourth step is the
  // first to move the tween, at position 0.1.
  double position = tween.Elapsed - tween.Delay;
  if (position < -TimeEpsilon) return;
  position = std::max(0.0, position);
  bool done = !tween.IsEndless() && position >= tween.FullDuration() - TimeEpsilon;
  {
    FlagScope busy(tween.Busy);
    tween.GotoPoint(done ? tween.FinalPoint(position) : tween.Locate(position), true);
  }
  // Busy holds back a Complete but not a Kill, so a callback may have ended the tween during the
  // move.
  if (tween.Ended) return;
  // Carries out a Complete that was asked for during the move: 1 is with callbacks, 0 without, -1
  // means none.
  if (tween.PendingComplete >= 0) {
    CompleteTween(tween, tween.PendingComplete == 1);
    return;
  }
  if (done) End(tween, true, true);
}

void TweenSystem::KillTween(TweenCore& tween, bool complete) {
  if (complete)
    CompleteTween(tween, true);
  else
    End(tween, false, true);
}

void TweenSystem::CompleteTween(TweenCore& tween, bool withCallbacks) {
  if (tween.Ended) return;
  if (tween.Busy) {
    // During an ordinary step the last request wins; one made while the tween is already
    // completing is dropped.
    if (!tween.Completing) tween.PendingComplete = withCallbacks ? 1 : 0;
    return;
  }
  tween.PendingComplete = -1;
  // Never write to a destroyed object: such a tween dies as it would at its next step.
  if (!tween.AreTargetsAlive()) {
    End(tween, false, false);
    return;
  }
  Depth depth(*this);
  // A tween completed before its first step still needs its start values.
  if (!tween.Captured) {
    tween.Captured = true;
    tween.CaptureStart();
  }
  {
    FlagScope busy(tween.Busy);
    FlagScope completing(tween.Completing);
    tween.GotoPoint(tween.FinalPoint(tween.Elapsed - tween.Delay), withCallbacks);
  }
  if (tween.Ended) return;
  tween.PendingComplete = -1;
  End(tween, true, withCallbacks);
}

void TweenSystem::End(TweenCore& tween, bool completed, bool withCallbacks) {
  if (tween.Ended) return;
  Depth depth(*this);
  // Marked and freed before any callback runs, so handles already read inactive there, and a
  // nested Kill or Complete returns at once instead of calling back twice.
  tween.Ended = true;
  FreeSlot(tween);
  std::vector<TweenCore*> nested;
  tween.ForEachNested([&](TweenCore& t) {
    t.Ended = true;
    FreeSlot(t);
    nested.push_back(&t);
  });
  if (!withCallbacks) return;
  if (completed && tween.OnCompleteFn) tween.OnCompleteFn();
  // Nested tweens get their OnKill before the outer one; their OnComplete is not called here.
  for (TweenCore* t : nested)
    if (t->OnKillFn) t->OnKillFn();
  if (tween.OnKillFn) tween.OnKillFn();
}

void TweenSystem::FreeSlot(TweenCore& tween) { _slots.Erase(tween.Slot); }

void TweenSystem::Compact() {
  // Destroys the records, so it must run only at depth 0. Null entries are left by tweens that
  // moved into a sequence.
  std::erase_if(_tweens, [](const std::unique_ptr<TweenCore>& t) { return !t || t->Ended; });
}

TweenCore* TweenSystem::Resolve(const TweenHandle& handle) const {
  // An index and generation from another system could match an unrelated slot here.
  if (handle._system != this) return nullptr;
  TweenCore* const* slot = _slots.Get({handle._index, handle._generation});
  return slot ? *slot : nullptr;
}

TweenCore* TweenSystem::ResolveTopLevel(const TweenHandle& handle) const {
  TweenCore* tween = Resolve(handle);
  return tween && !tween->Parent ? tween : nullptr;
}

void TweenSystem::AddToSequence(const Sequence& sequence, const TweenHandle& handle, Placement placement,
                                double at) {
  TweenCore* owner = ResolveTopLevel(sequence);
  TweenCore* tween = ResolveTopLevel(handle);
  auto* core = dynamic_cast<detail::SequenceCore*>(owner);
  // Neither side may have taken its first step. As both are top level and distinct, a sequence can
  // never end up inside itself.
  if (!core || core->Captured || !tween || tween == owner || tween->Captured) return;
  auto it = std::find_if(_tweens.begin(), _tweens.end(),
                         [&](const std::unique_ptr<TweenCore>& t) { return t.get() == tween; });
  if (it == _tweens.end()) return;
  // Emptying the entry instead of erasing it keeps the indexes of a running Step in place. The
  // slot is not freed, so the tween's handle still resolves.
  std::unique_ptr<TweenCore> owned = std::move(*it);  // the empty entry is dropped by Compact
  switch (placement) {
    case Placement::Append: core->Append(std::move(owned)); break;
    case Placement::Join: core->Join(std::move(owned)); break;
    case Placement::Insert: core->Insert(at, std::move(owned)); break;
  }
  if (_depth == 0) Compact();
}

void TweenSystem::AddCallbackToSequence(const Sequence& sequence, std::function<void()> callback, bool append,
                                        double at) {
  auto* core = dynamic_cast<detail::SequenceCore*>(ResolveTopLevel(sequence));
  if (!core || core->Captured) return;
  if (append)
    core->AppendCallback(std::move(callback));
  else
    core->InsertCallback(at, std::move(callback));
}

bool TweenSystem::IsTweening(const Engine::Object& target) const {
  return std::any_of(_tweens.begin(), _tweens.end(), [&](const std::unique_ptr<TweenCore>& t) {
    return t && !t->Ended && t->HasTarget && t->Target.Get() == &target;
  });
}

int TweenSystem::ForEachTweenOf(const Engine::Object& target, const std::function<void(TweenCore&)>& act) {
  // Holds back Compact, so the collected pointers outlive whatever the callbacks end.
  Depth depth(*this);
  std::vector<TweenCore*> matches;
  for (auto& t : _tweens)
    if (t && !t->Ended && t->HasTarget && t->Target.Get() == &target) matches.push_back(t.get());
  int count = 0;
  for (TweenCore* t : matches) {
    if (t->Ended || t->Parent) continue;  // ended or taken into a sequence by an earlier callback
    act(*t);
    ++count;
  }
  return count;
}

int TweenSystem::Kill(const Engine::Object& target, bool complete) {
  return ForEachTweenOf(target, [&](TweenCore& t) { KillTween(t, complete); });
}

int TweenSystem::Complete(const Engine::Object& target, bool withCallbacks) {
  return ForEachTweenOf(target, [&](TweenCore& t) { CompleteTween(t, withCallbacks); });
}

size_t TweenSystem::ActiveCount() const {
  // Ended and emptied entries can still lie in the list while callbacks run.
  return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(),
                                           [](const std::unique_ptr<TweenCore>& t) { return t && !t->Ended; }));
}

}  // namespace Tween
