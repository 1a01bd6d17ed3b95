/*
 * Alternates between a top view and a jumping fish. A random wait runs out in Update, which hides
 * the top view, shows the fish and rewinds its current animation; the completion callback then
 * leads to OnComplete, which brings the top view back and starts the next wait. _handler is
 * non-zero only while a jump is under way.
 */
#include "objects/CustomComponents/FishAnimator.h"

#include "platform/animation/Animator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"

namespace Game::Entities::CustomComponents {

const Engine::FieldTable<FishAnimator>& FishAnimator::Fields() {
  static const Engine::FieldTable<FishAnimator> table{{"FishAnimation", &FishAnimator::FishAnimation},
                                                      {"FishView", &FishAnimator::FishView},
                                                      {"TopView", &FishAnimator::TopView},
                                                      {"IdleTimeoutMin", &FishAnimator::IdleTimeoutMin},
                                                      {"IdleTimeoutMax", &FishAnimator::IdleTimeoutMax}};
  return table;
}

FishAnimator::FishAnimator() = default;
FishAnimator::~FishAnimator() = default;

void FishAnimator::Construct(DI::Resolver& resolver) { _random.Set(resolver.TryResolve<Engine::IRandom>()); }

Engine::IRandom& FishAnimator::Random() {
  return _random.Get();
}

void FishAnimator::OnCreated() {
  _timer.Restart(Random().RangeFloat(IdleTimeoutMin, IdleTimeoutMax));
  if (auto* top = TopView.Get()) top->SetActive(true);
  if (auto* fish = FishView.Get()) fish->SetActive(false);
}

void FishAnimator::OnStart() {
  auto* top = TopView.Get();
  auto* animator = top ? top->Get<Animation::Animator>() : nullptr;
  // Replays the current state from a random point between 0 and 1, so that several fish do not
  // ripple in step.
  if (animator && !animator->CurrentStateName().empty()) animator->Play(animator->CurrentStateName(), 0, Random().RangeFloat(0, 1));
}

void FishAnimator::Update() {
  if (!_timer.Tick(GetGameObject().GetWorld().Time().DeltaTime())) return;
  if (auto* top = TopView.Get()) top->SetActive(false);
  if (auto* fish = FishView.Get()) fish->SetActive(true);
  auto* view = FishAnimation.Get();
  Skeleton::Entry entry = view ? view->GetAnimationState().Current() : Skeleton::Entry();
  if (!entry) return;
  // A jump still under way gets no second handler.
  if (_handler) _jump.RemoveComplete(_handler);
  entry.SetTrackTime(RewoundTime);
  _jump = entry;
  // The callback holds a handle and not this, because the animation entry may complete after the
  // component is gone.
  _handler = entry.AddComplete([handle = Engine::Handle<FishAnimator>(this)](Skeleton::Entry done) {
    if (auto* self = handle.Get()) self->OnComplete(done);
  });
}

void FishAnimator::OnComplete(Skeleton::Entry entry) {
  entry.SetTrackTime(RewoundTime);
  // Taking the handler off keeps a looping animation from calling again, so each wait gives one
  // jump.
  entry.RemoveComplete(_handler);
  _handler = 0;
  if (auto* top = TopView.Get()) top->SetActive(true);
  // The wait counts from the end of the jump: with the default limits the next one starts 5 to 15
  // seconds from here.
  _timer.Restart(Random().RangeFloat(IdleTimeoutMin, IdleTimeoutMax));
}

}  // namespace Game::Entities::CustomComponents
