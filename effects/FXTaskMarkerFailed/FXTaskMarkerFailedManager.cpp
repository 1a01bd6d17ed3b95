/*
 * Turns task signals into markers over their targets. A marker sits in `_taskMarkers` while its
 * time runs, then in `_fading` until its tween completes, and then goes back to the pool. Tick and
 * an accepted task both end the first stage through Remove. Dispose empties both collections
 * without waiting for any fade.
 */
#include "effects/FXTaskMarkerFailed/FXTaskMarkerFailedManager.h"

#include <algorithm>

#include "effects/Common/EffectTweens.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

namespace TaskSignals = Managers::TaskManager::Signals;

FXTaskMarkerFailedManager::FXTaskMarkerFailedManager(FXTaskMarkerFailedPool& pool, DI::SignalBus& signalBus,
                                                     Tween::TweenSystem& tweens, const Engine::ITime& time)
    : _pool(pool), _signalBus(signalBus), _tweens(tweens), _time(time) {}

FXTaskMarkerFailedManager::~FXTaskMarkerFailedManager() = default;

namespace {
// Works for a signal type with a `TaskTarget` member, so the four refusals can share one reaction.
// The reaction is copied into the subscription.
template <typename TSignal, typename F>
DI::Subscription OnRefusal(DI::SignalBus& bus, F&& react) {
  return bus.Subscribe<TSignal>([react](const TSignal& s) { react(s.TaskTarget); });
}
}  // namespace

// The reactions capture this manager, so the subscriptions are kept in `_subscriptions` until
// Dispose drops them.
void FXTaskMarkerFailedManager::Initialize() {
  auto failed = [this](Managers::TaskManager::ITaskTarget* target) { OnTaskFailed(target); };
  _subscriptions.push_back(_signalBus.Subscribe<TaskSignals::TaskCreatedSignal>([this](const TaskSignals::TaskCreatedSignal& s) {
    if (s.Task) Remove(s.Task->GetTarget());
  }));
  _subscriptions.push_back(OnRefusal<TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal>(_signalBus, failed));
  _subscriptions.push_back(OnRefusal<TaskSignals::TaskCreationFailedNotEnoughResourcesSignal>(_signalBus, failed));
  _subscriptions.push_back(OnRefusal<TaskSignals::TaskCreationFailedNotEnoughWorkersSignal>(_signalBus, failed));
  _subscriptions.push_back(OnRefusal<TaskSignals::TaskCreationFailedPathBlockedSignal>(_signalBus, failed));
}

// A marker that is already fading is not found here, so a new refusal on the same target spawns a
// second marker beside it.
void FXTaskMarkerFailedManager::OnTaskFailed(Managers::TaskManager::ITaskTarget* target) {
  if (!target || Find(*target)) return;  // a marker shown already keeps its time
  FXTaskMarkerFailed& marker = _pool.Spawn(target);
  _taskMarkers.push_back({target, Shown{Engine::Handle<Engine::Component>(&marker), ShowSeconds}});
}

void FXTaskMarkerFailedManager::Tick() {
  // The target is only noted in the loop, because Remove erases from the vector being walked. When
  // several have run out, the last in the list goes first.
  const Managers::TaskManager::ITaskTarget* expired = nullptr;
  for (auto& [target, shown] : _taskMarkers) {
    shown.SecondsLeft -= _time.DeltaTime();
    // The time must fall below zero: with frames of 0.25 s, a marker of 1 s stands at exactly 0
    // after four frames and is removed on the fifth.
    if (shown.SecondsLeft < 0) expired = target;
  }
  // One marker a frame; another that ran out goes in a later frame.
  if (expired) Remove(expired);
}

// Targets are compared by address and not dereferenced. A target without a marker is ignored, as
// happens with accepted tasks that were not refused before.
void FXTaskMarkerFailedManager::Remove(const Managers::TaskManager::ITaskTarget* target) {
  auto it = std::find_if(_taskMarkers.begin(), _taskMarkers.end(), [target](const auto& e) { return e.first == target; });
  if (it == _taskMarkers.end()) return;
  // Copied before the erase, which destroys the entry holding it.
  const Engine::Handle<Engine::Component> alive = it->second.Marker;
  _taskMarkers.erase(it);
  auto* marker = static_cast<FXTaskMarkerFailed*>(alive.Get());
  if (!marker) return;
  Render::SpriteRenderer* sprite = marker->GetSpriteRenderer();
  // With no sprite there is nothing to fade, so the marker goes back at once.
  if (!sprite) {
    Return(marker, alive);
    return;
  }
  Tween::TweenHandle fade = FadeAlpha(_tweens, *sprite, 0.0f, FadeSeconds);
  fade.OnComplete([this, marker, alive] {
    // The pointer serves only as a key here; Return checks the handle before it uses the marker.
    _fading.erase(marker);
    Return(marker, alive);
  });
  _fading[marker] = Fading{alive, fade};
}

// The handle is tested first, since the marker may have been destroyed and must not be
// dereferenced then. The active check keeps a marker from being despawned twice.
void FXTaskMarkerFailedManager::Return(FXTaskMarkerFailed* marker, const Engine::Handle<Engine::Component>& alive) {
  if (alive.Get() && _pool.IsActive(*marker)) _pool.Despawn(*marker);
}

void FXTaskMarkerFailedManager::Dispose() {
  // Unsubscribing comes first, so no signal can spawn a marker while the rest is taken back.
  _subscriptions.clear();
  // The fades stop here: none may hand its marker to the pool once the pool is gone.
  auto fading = std::move(_fading);
  _fading.clear();
  for (auto& [key, entry] : fading) {
    entry.Fade.Kill();
    if (auto* marker = static_cast<FXTaskMarkerFailed*>(entry.Marker.Get())) Return(marker, entry.Marker);
  }
  // Markers still counting down skip their fade and go straight back.
  auto shown = std::move(_taskMarkers);
  _taskMarkers.clear();
  for (auto& [target, entry] : shown)
    if (auto* marker = static_cast<FXTaskMarkerFailed*>(entry.Marker.Get())) Return(marker, entry.Marker);
}

FXTaskMarkerFailed* FXTaskMarkerFailedManager::Find(const Managers::TaskManager::ITaskTarget& target) const {
  for (const auto& [key, shown] : _taskMarkers)
    if (key == &target) return static_cast<FXTaskMarkerFailed*>(shown.Marker.Get());
  return nullptr;
}

}  // namespace Game::FX
