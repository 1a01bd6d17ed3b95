/*
 * Spreads the start of the current skeletal animation on an object, by a delay or by a jump into
 * the track. Both OnStart methods look up the view on their own object, take its current entry and
 * draw from the random source that the base class was given in Construct. An object without a view
 * or a current entry is left as it is.
 */
#include "objects/CustomComponents/SkeletonAnimationStart.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/di/Resolver.h"
#include "platform/skeleton/SkeletalView.h"

namespace Game::Entities::CustomComponents {

SkeletonAnimationStart::SkeletonAnimationStart() = default;
SkeletonAnimationStart::~SkeletonAnimationStart() = default;

void SkeletonAnimationStart::Construct(DI::Resolver& resolver) { _random.Set(resolver.TryResolve<Engine::IRandom>()); }

Engine::IRandom& SkeletonAnimationStart::Random() {
  return _random.Get();
}

const Engine::FieldTable<SkeletonAnimationDelay>& SkeletonAnimationDelay::Fields() {
  static const Engine::FieldTable<SkeletonAnimationDelay> table{{"Delay", &SkeletonAnimationDelay::Delay}};
  return table;
}

void SkeletonAnimationDelay::OnStart() {
  auto* view = GetGameObject().Get<Skeleton::SkeletalView>();
  if (!view) return;
  // With Delay 1 the entry is held back by 1.05 to 1.15.
  if (auto entry = view->GetAnimationState().Current()) entry.SetDelay(Delay + Random().RangeFloat(ExtraMin, ExtraMax));
}

void SkeletonAnimationOffset::OnStart() {
  auto* view = GetGameObject().Get<Skeleton::SkeletalView>();
  if (!view) return;
  // The bounds come from the entry itself, so the drawn time lies within its own animation range.
  if (auto entry = view->GetAnimationState().Current())
    entry.SetTrackTime(Random().RangeFloat(entry.AnimationStart(), entry.AnimationEnd()));
}

}  // namespace Game::Entities::CustomComponents
