/*
 * Turns calls on a handle into reads and writes of the record that the system resolves for it. The
 * queries use Resolve, which also finds nested tweens, while settings and control go through
 * Controlled, so on an ended or nested tween they change nothing. The record is looked up again on
 * each call, because a callback may have ended the tween since the last one.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>

#include "platform/tween/TweenSystem.h"

namespace Tween {

detail::TweenCore* TweenHandle::Controlled() const { return _system ? _system->ResolveTopLevel(*this) : nullptr; }

bool TweenHandle::IsActive() const { return _system && _system->Resolve(*this); }

bool TweenHandle::IsPlaying() const {
  auto* tween = _system ? _system->Resolve(*this) : nullptr;
  // Only the root's flag counts: a nested tween's own Paused is not looked at.
  return tween && !tween->Root().Paused;
}

void TweenHandle::Kill(bool complete) const {
  if (auto* tween = Controlled()) _system->KillTween(*tween, complete);
}

void TweenHandle::Complete(bool withCallbacks) const {
  if (auto* tween = Controlled()) _system->CompleteTween(*tween, withCallbacks);
}

const TweenHandle& TweenHandle::Pause() const {
  if (auto* tween = Controlled()) tween->Paused = true;
  return *this;
}

const TweenHandle& TweenHandle::Play() const {
  if (auto* tween = Controlled()) tween->Paused = false;
  return *this;
}

const TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) const {
  if (auto* tween = Controlled()) tween->OnCompleteFn = std::move(callback);
  return *this;
}

const TweenHandle& TweenHandle::OnKill(std::function<void()> callback) const {
  if (auto* tween = Controlled()) tween->OnKillFn = std::move(callback);
  return *this;
}

const TweenHandle& TweenHandle::SetDelay(float seconds) const {
  if (auto* tween = Controlled()) tween->Delay = std::max(0.0f, seconds);
  return *this;
}

const TweenHandle& TweenHandle::SetEase(Ease ease) const {
  if (auto* tween = Controlled()) tween->Curve = ease;
  return *this;
}

const TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) const {
  if (auto* tween = Controlled()) {
    // -5 is stored as -1, 0 becomes 1 and 3 stays 3.
    tween->Loops = loops < 0 ? -1 : std::max(1, loops);
    tween->Looping = type;
  }
  return *this;
}

const TweenHandle& TweenHandle::SetUpdate(bool useRealtime) const {
  if (auto* tween = Controlled()) tween->UseRealtime = useRealtime;
  return *this;
}

const TweenHandle& TweenHandle::SetTarget(Engine::Handle<Engine::Object> target) const {
  if (auto* tween = Controlled()) {
    tween->Target = target;
    // Kept apart from the handle, so a tween whose target was destroyed still differs from one
    // that never had a target.
    tween->HasTarget = !target.Id().IsNull();
  }
  return *this;
}

}  // namespace Tween
