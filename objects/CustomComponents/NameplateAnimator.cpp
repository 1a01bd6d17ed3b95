/*
 * Alternates between a rest counted by a timer and one run of the current skeletal animation.
 * Update counts the rest down and, when it ends, rewinds the entry and subscribes to its
 * completion; OnComplete removes that subscription and starts the next rest. _isAnimated tells the
 * two phases apart, so the timer stands still while a completion is awaited.
 */
#include "objects/CustomComponents/NameplateAnimator.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"

namespace Game::Entities::CustomComponents {

const Engine::FieldTable<NameplateAnimator>& NameplateAnimator::Fields() {
  static const Engine::FieldTable<NameplateAnimator> table{
      {"NameplateAnimation", &NameplateAnimator::NameplateAnimation}, {"IdleTimeout", &NameplateAnimator::IdleTimeout}};
  return table;
}

NameplateAnimator::NameplateAnimator() = default;
NameplateAnimator::~NameplateAnimator() = default;

void NameplateAnimator::Construct(DI::Resolver& resolver) { _random.Set(resolver.TryResolve<Engine::IRandom>()); }

void NameplateAnimator::OnCreated() {
  // With IdleTimeout 4 the first rest is drawn between 4 and 8 seconds; 0 or less goes to the
  // timer unchanged.
  _timer.Restart(IdleTimeout > 0 ? IdleTimeout + _random.Get().RangeFloat(0, IdleTimeout) : IdleTimeout);
}

void NameplateAnimator::Update() {
  if (_isAnimated || !_timer.Tick(GetGameObject().GetWorld().Time().DeltaTime())) return;
  auto* view = NameplateAnimation.Get();
  Skeleton::Entry entry = view ? view->GetAnimationState().Current() : Skeleton::Entry();
  if (!entry) return;
  entry.SetTrackTime(RewoundTime);
  // The callback holds a handle and not a bare pointer, so a completion that arrives after the
  // component is gone does nothing.
  _handler = entry.AddComplete([handle = Engine::Handle<NameplateAnimator>(this)](Skeleton::Entry done) {
    if (auto* self = handle.Get()) self->OnComplete(done);
  });
  _isAnimated = true;
}

void NameplateAnimator::OnComplete(Skeleton::Entry entry) {
  // Read before the rewind overwrites it, because it lengthens the next rest: IdleTimeout 4 and a
  // track time of 1.5 give 5.5.
  const float t = entry.TrackTime();
  entry.SetTrackTime(RewoundTime);
  entry.RemoveComplete(_handler);
  _handler = 0;
  _isAnimated = false;
  _timer.Restart(IdleTimeout > 0 ? IdleTimeout + t : IdleTimeout);
}

}  // namespace Game::Entities::CustomComponents
