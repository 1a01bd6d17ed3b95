/*
 * Turns the round bar's start, stop and speed signals into time scales and track times of a
 * skeletal animation. The base follower subscribes in Construct, drops a signal whose provider
 * sits on another game object, and hands the rest to virtual methods that the concrete handlers
 * fill in. Those methods fetch the current animation entry anew on each call and leave the
 * animation alone when there is none. Handlers that fit the loop to the production period keep the
 * period of the latest start, because a speed signal carries only the speed.
 */
#include "states/Handlers/SkeletonAnimationProductionFollowers.h"

#include <cmath>

#include "kernel/Interactable/IResourceDropSettingsProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Interactable::States::Handlers {

namespace {
// The skeleton field as a member of the follower itself, for its field table.
template <typename T>
Engine::Handle<Skeleton::SkeletalView> T::*SkeletonOf() {
  // SkeletonAnimation is inherited, so its address has the type of a pointer to a member of the
  // base; the cast makes it a pointer to a member of T, the same owner type as the table's.
  return static_cast<Engine::Handle<Skeleton::SkeletalView> T::*>(&T::SkeletonAnimation);
}
}  // namespace

namespace RB = UI::RoundBar::Signals;

namespace {
float Duration(const Skeleton::Entry& entry) { return entry.AnimationEnd() - entry.AnimationStart(); }
}  // namespace

void SkeletonAnimationProductionFollower::Construct(DI::SignalBus* signalBus) {
  // Emptied first, so that a null bus or an undeclared signal leaves an empty subscription and not
  // one from an earlier Construct.
  _start = {};
  _stop = {};
  _speed = {};
  if (signalBus) {
    // Each signal is tested by itself: a bus that declares only some of the three still drives the
    // follower with those.
    if (signalBus->IsDeclared<RB::RestoreableTapStartSignal>())
      _start = signalBus->Subscribe<RB::RestoreableTapStartSignal>([this](const RB::RestoreableTapStartSignal& s) {
        // The state pointer is tested before it is asked for its object, so a signal without a
        // provider is dropped here.
        if (s.ResourceTapProviderState && IsMine(s.ResourceTapProviderState, s.ResourceTapProviderState->GetGameObject()))
          OnStartProducing(s.Value, s.Speed);
      });
    if (signalBus->IsDeclared<RB::RestoreableTapStopSignal>())
      _stop = signalBus->Subscribe<RB::RestoreableTapStopSignal>([this](const RB::RestoreableTapStopSignal& s) {
        if (s.ResourceTapProviderState && IsMine(s.ResourceTapProviderState, s.ResourceTapProviderState->GetGameObject()))
          OnStopProducing();
      });
    if (signalBus->IsDeclared<RB::RestoreableTapSpeedChangedSignal>())
      _speed = signalBus->Subscribe<RB::RestoreableTapSpeedChangedSignal>(
          [this](const RB::RestoreableTapSpeedChangedSignal& s) {
            if (s.State && IsMine(s.State, s.State->GetGameObject())) OnSpeedChanged(s.Value);
          });
  }
  SkeletonAnimationHandler::Construct(signalBus);
}

// The callbacks hold a plain this pointer, so the subscriptions are given up while the follower
// still exists.
void SkeletonAnimationProductionFollower::OnDestroyed() {
  _start = {};
  _stop = {};
  _speed = {};
}

bool SkeletonAnimationProductionFollower::IsMine(const void*, Engine::GameObject* providerObject) const {
  // The refusal is read at each signal and not at subscription, so a follower refused later falls
  // silent too. Objects are compared by address.
  return !_isRefused && providerObject == &GetGameObject();
}

// --- SkeletonAnimationProducingHandler ---

const Engine::FieldTable<SkeletonAnimationProducingHandler>& SkeletonAnimationProducingHandler::Fields() {
  static const Engine::FieldTable<SkeletonAnimationProducingHandler> table{
      {"SkeletonAnimation", SkeletonOf<SkeletonAnimationProducingHandler>()}};
  return table;
}

void SkeletonAnimationProducingHandler::OnStart() {
  if (Skeleton::Entry entry = Current()) entry.SetTimeScale(0);
}

void SkeletonAnimationProducingHandler::OnStartProducing(float period, float speed) {
  // Kept before the entry is tested, so a later speed change can be timed even if no animation was
  // current at the start.
  _latestNecessaryAnimationTime = period;
  Skeleton::Entry entry = Current();
  if (!entry) return;
  // A loop of 2 s and a period of 4 s at speed 1 give a scale of 0.5, so the loop takes 4 s; at
  // speed 2 the scale is 1 and it takes 2 s. A period of 0 or less freezes the figure instead of
  // dividing by it.
  entry.SetTimeScale(period > 0 ? speed * (Duration(entry) / period) : 0);
  entry.SetTrackTime(RewoundTime);
}

void SkeletonAnimationProducingHandler::OnSpeedChanged(float speed) {
  Skeleton::Entry entry = Current();
  if (!entry) return;
  // The same ratio as at the start, but without a rewind: the figure goes on from its present pose
  // at the new pace.
  entry.SetTimeScale(_latestNecessaryAnimationTime > 0 ? Duration(entry) / _latestNecessaryAnimationTime * speed : 0);
}

void SkeletonAnimationProducingHandler::OnStopProducing() {
  Skeleton::Entry entry = Current();
  if (!entry) return;
  entry.SetTimeScale(0);
  entry.SetTrackTime(RewoundTime);
}

// --- SkeletonAnimationAndSpriteProducingHandler ---

const Engine::FieldTable<SkeletonAnimationAndSpriteProducingHandler>&
SkeletonAnimationAndSpriteProducingHandler::Fields() {
  using H = SkeletonAnimationAndSpriteProducingHandler;
  static const Engine::FieldTable<H> table{{"SkeletonAnimation", SkeletonOf<H>()},
                                           {"SpriteRenderer", &H::SpriteRenderer}};
  return table;
}

Skeleton::SkeletalView* SkeletonAnimationAndSpriteProducingHandler::FindSkeleton() const {
  return GetGameObject().GetInChildren<Skeleton::SkeletalView>(true);
}

void SkeletonAnimationAndSpriteProducingHandler::Construct(DI::SignalBus* signalBus) {
  SkeletonAnimationProductionFollower::Construct(signalBus);
  // An authored renderer wins; the search below runs only when the field is empty.
  if (SpriteRenderer) return;
  const Engine::GameObject* skeletonObject = GetSkeleton() ? &GetSkeleton()->GetGameObject() : nullptr;
  for (auto* renderer : GetGameObject().GetAllInChildren<Render::SpriteRenderer>(true)) {
    // A renderer on the skeleton's own object is passed over, since ShowSkeleton would switch that
    // object off just when the picture has to show. Without a skeleton the pointer is null and
    // matches no renderer's object.
    if (renderer->Type() != Render::RendererType::Sprite || &renderer->GetGameObject() == skeletonObject) continue;
    SpriteRenderer = renderer;
    break;
  }
}

// Keeps the two opposite to each other. The skeleton goes by its whole game object, the picture
// only by its renderer, and either may be absent.
void SkeletonAnimationAndSpriteProducingHandler::ShowSkeleton(bool show) {
  if (auto* view = GetSkeleton()) view->GetGameObject().SetActive(show);
  if (auto* sprite = SpriteRenderer.Get()) sprite->SetEnabled(!show);
}

void SkeletonAnimationAndSpriteProducingHandler::OnStart() {
  SkeletonAnimationProducingHandler::OnStart();
  ShowSkeleton(false);
}

void SkeletonAnimationAndSpriteProducingHandler::OnStartProducing(float period, float speed) {
  // The skeleton's object is activated before its entry is timed; the stop goes the other way
  // round, resting the entry first and hiding it last.
  ShowSkeleton(true);
  SkeletonAnimationProducingHandler::OnStartProducing(period, speed);
}

void SkeletonAnimationAndSpriteProducingHandler::OnStopProducing() {
  SkeletonAnimationProducingHandler::OnStopProducing();
  ShowSkeleton(false);
}

// --- SkeletonAnimationWhileProducingHandler ---

const Engine::FieldTable<SkeletonAnimationWhileProducingHandler>& SkeletonAnimationWhileProducingHandler::Fields() {
  static const Engine::FieldTable<SkeletonAnimationWhileProducingHandler> table{
      {"SkeletonAnimation", SkeletonOf<SkeletonAnimationWhileProducingHandler>()}};
  return table;
}

void SkeletonAnimationWhileProducingHandler::OnStart() {
  if (Skeleton::Entry entry = Current()) entry.SetTimeScale(0);
}

void SkeletonAnimationWhileProducingHandler::OnStartProducing(float, float) {
  // Period and speed are ignored: this handler knows only running and frozen.
  if (Skeleton::Entry entry = Current()) entry.SetTimeScale(1);
}

void SkeletonAnimationWhileProducingHandler::OnSpeedChanged(float speed) {
  // The size of the speed counts, not its sign: 0.0005 freezes the figure, while 0.5 and -2 both
  // run it forwards at scale 1.
  if (Skeleton::Entry entry = Current()) entry.SetTimeScale(std::fabs(speed) < StillSpeed ? 0 : 1);
}

void SkeletonAnimationWhileProducingHandler::OnStopProducing() {
  if (Skeleton::Entry entry = Current()) entry.SetTimeScale(0);
}

}  // namespace Game::Entities::Interactable::States::Handlers
