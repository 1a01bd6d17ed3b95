#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SlotMap.h"
#include "platform/core/Subscription.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/detail/TweenCore.h"

namespace Engine {
class Engine;
class ILog;
class ITime;
}  // namespace Engine

namespace Tween {

// Owns every tween of the run and steps them once a frame in the tween phase, in creation order.
// Tweens run on scaled frame time (real time when asked) and keep running while the game is paused:
// the pause is a game flag, and only TweenHandle::Pause stops a tween. A tween's first step reads its
// start values and advances it by 0; a tween made during a step (by a callback) gets its first step
// in the next frame. Callbacks may start or kill tweens and destroy objects at any time.
class TweenSystem {
 public:
  explicit TweenSystem(Engine::ILog& log);
  // Drops every tween without calling back; uninstalls.
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Steps in the engine's tween phase from now on, until Uninstall or the engine is gone.
  void Install(Engine::Engine& engine);
  void Uninstall();
  // One frame of every tween. Install calls it; tests may call it with their own time.
  void Step(const Engine::ITime& time);

  // Takes a new tween of any kind; it gets the default ease. The helpers of TweenShortcuts.h build
  // on this.
  TweenHandle Add(std::unique_ptr<detail::TweenCore> tween);
  Sequence CreateSequence();
  // Calls `callback` after `seconds` of frame time, or of real time. Killing it drops the call;
  // completing it with callbacks makes the call at once.
  TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool realtime = false);

  // Per target: the top-level tweens whose target is `target` (sequences by their own SetTarget).
  bool IsTweening(const Engine::Object& target) const;
  // Returns how many tweens were killed or completed.
  int Kill(const Engine::Object& target, bool complete = false);
  int Complete(const Engine::Object& target, bool withCallbacks);

  // The ease new tweens start with; the game sets it from its settings.
  void SetDefaultEase(Ease ease) { _defaultEase = ease; }
  Ease DefaultEase() const { return _defaultEase; }
  // Top-level tweens still active.
  size_t ActiveCount() const;

 private:
  friend class TweenHandle;
  friend class Sequence;
  // Keeps records alive while callbacks run: ended tweens are dropped when the outermost call returns.
  class Depth;
  enum class Placement { Append, Join, Insert };

  detail::TweenCore* Resolve(const TweenHandle& handle) const;
  // A tween the handle may control: active and not nested.
  detail::TweenCore* ResolveTopLevel(const TweenHandle& handle) const;
  void Advance(detail::TweenCore& tween, double dt);
  void KillTween(detail::TweenCore& tween, bool complete);
  void CompleteTween(detail::TweenCore& tween, bool withCallbacks);
  // Runs `act` on each top-level tween that targets `target`, from a snapshot; returns how many.
  int ForEachTweenOf(const Engine::Object& target, const std::function<void(detail::TweenCore&)>& act);
  // Marks the tween ended, frees its slots (nested ones too), then calls back when asked.
  void End(detail::TweenCore& tween, bool completed, bool withCallbacks);
  void FreeSlot(detail::TweenCore& tween);
  void AddToSequence(const Sequence& sequence, const TweenHandle& tween, Placement placement, double at);
  void AddCallbackToSequence(const Sequence& sequence, std::function<void()> callback, bool append, double at);
  void Compact();

  Engine::ILog& _log;
  Engine::Engine* _engine = nullptr;
  Engine::Subscription _hook;
  // Every tween still active, nested ones too: what handles resolve through.
  Engine::SlotMap<detail::TweenCore*> _slots;
  std::vector<std::unique_ptr<detail::TweenCore>> _tweens;  // top level, creation order
  int _depth = 0;
  Ease _defaultEase = Ease::OutQuad;
  double _lastRealtime = 0;
  bool _hasLastRealtime = false;
};

}  // namespace Tween
