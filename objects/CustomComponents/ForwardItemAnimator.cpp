/*
 * Holds a figure still and plays its current animation once when the object becomes available, or
 * when the idle timer runs out. Both ways go through Play, which speeds the entry up from rest and
 * hangs a completion handler on it; OnComplete freezes it again and restarts the timer. Losing
 * availability does not cut short a play under way.
 */
#include "objects/CustomComponents/ForwardItemAnimator.h"

#include "kernel/Interactable/Signals/ObjectSignals.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable::Components {

const Engine::FieldTable<ForwardItemAnimator>& ForwardItemAnimator::Fields() {
  static const Engine::FieldTable<ForwardItemAnimator> table{{"Animation", &ForwardItemAnimator::Animation},
                                                             {"IdleTimeout", &ForwardItemAnimator::IdleTimeout}};
  return table;
}

ForwardItemAnimator::ForwardItemAnimator() = default;
ForwardItemAnimator::~ForwardItemAnimator() = default;

void ForwardItemAnimator::Construct(DI::Resolver& resolver) {
  Construct(resolver.TryResolve<DI::SignalBus>(), resolver.TryResolve<Engine::IRandom>());
}

void ForwardItemAnimator::Construct(DI::SignalBus* signalBus, Engine::IRandom* random) {
  _random.Set(random);
  // Read once here, so IdleTimeout must have its final value before Construct.
  _isRestart = IdleTimeout > 0;
  // Dropped first, so that a repeated call without a usable bus does not keep the old
  // subscription.
  _aviabilityChanged = {};
  if (signalBus && signalBus->IsDeclared<Signals::AviabilityChangedSignal>())
    _aviabilityChanged = signalBus->Subscribe<Signals::AviabilityChangedSignal>([this] { OnAviabilityChanged(); });
}

void ForwardItemAnimator::OnCreated() {
  // The random part spreads the first plays of several figures: an IdleTimeout of 4 gives a first
  // wait of 4 to 8.
  _timer.Restart(IdleTimeout > 0 ? IdleTimeout + _random.Get().RangeFloat(0, IdleTimeout) : IdleTimeout);
}

void ForwardItemAnimator::OnStart() {
  auto* view = Animation.Get();
  if (Skeleton::Entry entry = view ? view->GetAnimationState().Current() : Skeleton::Entry()) {
    entry.SetTrackTime(1);
    // A time scale of 0 holds the pose until Play sets the speed.
    entry.SetTimeScale(0);
  }
}

void ForwardItemAnimator::Update() {
  // The timer stands still during a play and while the object is unavailable, so the pause goes on
  // from where it stopped.
  if (!_isRestart || _isAnimated || !_isAviability) return;
  if (_timer.Tick(GetGameObject().GetWorld().Time().DeltaTime())) Play();
}

void ForwardItemAnimator::OnDestroyed() { _aviabilityChanged = {}; }

void ForwardItemAnimator::OnAviabilityChanged() {
  // The signal carries no value here, so each one flips the flag. It starts false, and the first
  // signal therefore means available.
  _isAviability = !_isAviability;
  if (_isAviability) Play();
}

void ForwardItemAnimator::Play() {
  auto* view = Animation.Get();
  Skeleton::Entry entry = view ? view->GetAnimationState().Current() : Skeleton::Entry();
  if (!entry) return;
  // A play still under way starts over with one handler, not two.
  if (_handler) entry.RemoveComplete(_handler);
  entry.SetTrackTime(RewoundTime);
  entry.SetTimeScale(PlaySpeed);
  _handler = entry.AddComplete([handle = Engine::Handle<ForwardItemAnimator>(this)](Skeleton::Entry done) {
    if (auto* self = handle.Get()) self->OnComplete(done);
  });
  _isAnimated = true;
}

void ForwardItemAnimator::OnComplete(Skeleton::Entry entry) {
  // Read before the rewind, which would lose it. It lengthens the next pause: an IdleTimeout of 4
  // and a track time of 1.5 give 5.5.
  const float t = entry.TrackTime();
  entry.SetTrackTime(RewoundTime);
  entry.SetTimeScale(0);
  entry.RemoveComplete(_handler);
  _handler = 0;
  _isAnimated = false;
  if (_isRestart) _timer.Restart(IdleTimeout + t);
}

}  // namespace Game::Entities::Interactable::Components
