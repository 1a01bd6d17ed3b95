/*
 * Makes an object's skeletal animation follow whether its state is being worked on. The shared
 * Update polls the state, calls the start or stop hook once per change and then AfterFollow. One
 * follower swaps an idle for a work animation, another also alternates two idles on a timer, and
 * the last leaves the animation as it is and freezes or runs it through its time scale.
 */
#include "states/Handlers/SkeletonAnimationInteractionFollowers.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "states/BaseState/BaseState.h"

namespace Game::Entities::Interactable::States::Handlers {

namespace {
// The skeleton field as a member of the follower itself, for its field table.
template <typename T>
Engine::Handle<Skeleton::SkeletalView> T::*SkeletonOf() {
  // The field is inherited, so its address has the base class's member pointer type; the cast
  // turns it into one of T, which T's field table takes.
  return static_cast<Engine::Handle<Skeleton::SkeletalView> T::*>(&T::SkeletonAnimation);
}
}  // namespace

void SkeletonAnimationInteractionFollower::Construct(DI::SignalBus* signalBus) {
  // Looked up once, on the follower's own object. Without a state there, work is never seen to
  // start.
  _baseState = GetGameObject().Get<BaseState>();
  SkeletonAnimationHandler::Construct(signalBus);
}

void SkeletonAnimationInteractionFollower::Update() {
  if (_isRefused) return;
  const bool working = _baseState && _baseState->IsInteractaion();
  // The hooks run only when the polled value and _state disagree, so a long job starts its
  // animation once and does not restart it every frame. Work that stops and starts again between
  // two updates goes unnoticed.
  if (working && _state == EState::Stop) {
    OnInteractionStart();
    _state = EState::Start;
  } else if (!working && _state == EState::Start) {
    OnInteractionStop();
    _state = EState::Stop;
  }
  // Runs after the hooks, so a follower's timer already sees the animation they chose in this
  // update.
  AfterFollow();
}

// --- SkeletonAnimationInteractHandler ---

const Engine::FieldTable<SkeletonAnimationInteractHandler>& SkeletonAnimationInteractHandler::Fields() {
  static const Engine::FieldTable<SkeletonAnimationInteractHandler> table{
      {"SkeletonAnimation", SkeletonOf<SkeletonAnimationInteractHandler>()},
      {"IdleName", &SkeletonAnimationInteractHandler::IdleName},
      {"InteractName", &SkeletonAnimationInteractHandler::InteractName}};
  return table;
}

std::vector<std::pair<const char*, const std::string*>> SkeletonAnimationInteractHandler::AnimationNames() const {
  return {{"IdleName", &IdleName}, {"InteractName", &InteractName}};
}

void SkeletonAnimationInteractHandler::OnStart() { PlayAnimation(IdleName); }
void SkeletonAnimationInteractHandler::OnInteractionStart() { PlayAnimation(InteractName); }
void SkeletonAnimationInteractHandler::OnInteractionStop() { PlayAnimation(IdleName); }

void SkeletonAnimationInteractHandler::PlayAnimation(const std::string& name) {
  if (auto* view = GetSkeleton()) view->SetAnimationName(name);
}

// --- SkeletonAnimationRandomIdleHandler ---

const Engine::FieldTable<SkeletonAnimationRandomIdleHandler>& SkeletonAnimationRandomIdleHandler::Fields() {
  using H = SkeletonAnimationRandomIdleHandler;
  static const Engine::FieldTable<H> table{{"SkeletonAnimation", SkeletonOf<H>()},
                                           {"IdleName", &H::IdleName},
                                           {"Idle2Name", &H::Idle2Name},
                                           {"InteractName", &H::InteractName},
                                           {"UpperRange", &H::UpperRange},
                                           {"LowerRange", &H::LowerRange}};
  return table;
}

SkeletonAnimationRandomIdleHandler::SkeletonAnimationRandomIdleHandler() = default;
SkeletonAnimationRandomIdleHandler::~SkeletonAnimationRandomIdleHandler() = default;

void SkeletonAnimationRandomIdleHandler::Construct(DI::Resolver& resolver) {
  // A random source given beforehand is kept; the resolver is asked only when there is none.
  if (!_random.IsGiven()) _random.Set(resolver.TryResolve<Engine::IRandom>());
  SkeletonAnimationHandler::Construct(resolver);
}

std::vector<std::pair<const char*, const std::string*>> SkeletonAnimationRandomIdleHandler::AnimationNames() const {
  return {{"IdleName", &IdleName}, {"Idle2Name", &Idle2Name}, {"InteractName", &InteractName}};
}

Engine::IRandom& SkeletonAnimationRandomIdleHandler::Random() {
  return _random.Get();
}

void SkeletonAnimationRandomIdleHandler::OnStart() {
  // The length of the first idle period: with LowerRange 2 and UpperRange 5 the second idle comes
  // after 2 to 5 seconds.
  _timeout = Random().RangeFloat(LowerRange, UpperRange);
  PlayAnimation(IdleName);
  // The idle starts at a random point within its range, so objects sharing an animation need not
  // move in step.
  if (Skeleton::Entry entry = Current()) entry.SetTrackTime(Random().RangeFloat(entry.AnimationStart(), entry.AnimationEnd()));
}

void SkeletonAnimationRandomIdleHandler::OnInteractionStart() { PlayAnimation(InteractName); }
void SkeletonAnimationRandomIdleHandler::OnInteractionStop() { PlayAnimation(IdleName); }

void SkeletonAnimationRandomIdleHandler::PlayAnimation(const std::string& name) {
  if (auto* view = GetSkeleton()) view->SetAnimationName(name);
  // Recorded even without a skeleton, because AfterFollow picks its next animation by this name.
  _current = name;
}

void SkeletonAnimationRandomIdleHandler::AfterFollow() {
  // The countdown also runs during work, when neither name below matches and nothing is switched.
  // If it has run out by the time work stops, the first idle gives way to the second in that same
  // update.
  _timeout -= GetGameObject().GetWorld().Time().DeltaTime();
  if (_timeout >= 0) return;
  if (_current == IdleName) {
    PlayAnimation(Idle2Name);
    Skeleton::Entry entry = Current();
    // Rewound to 0 so that the wait set next, the animation's end time, covers it from the start.
    // For an end time of 1.5 the first idle returns once 1.5 seconds have run out; without an
    // entry the wait is 0 and ends as soon as time moves on.
    if (entry) entry.SetTrackTime(0);
    // One run of the second idle.
    _timeout = entry ? entry.AnimationEnd() : 0;
  } else if (_current == Idle2Name) {
    PlayAnimation(IdleName);
    // A new length is drawn for each return to the first idle, so the pauses between second idles
    // vary.
    _timeout = Random().RangeFloat(LowerRange, UpperRange);
  }
}

// --- SkeletonAnimationWorkerProducingHandler ---

void SkeletonAnimationWorkerProducingHandler::OnStart() {
  // Scale 0 holds the entry still until work starts; the animation stays set, only its time stops.
  if (Skeleton::Entry entry = Current()) entry.SetTimeScale(0);
}

void SkeletonAnimationWorkerProducingHandler::OnInteractionStart() {
  if (Skeleton::Entry entry = Current()) {
    entry.SetTimeScale(WorkingScale);
    // Each job plays from just past the beginning, not from the pose where the last one stopped.
    entry.SetTrackTime(RewoundTime);
  }
}

void SkeletonAnimationWorkerProducingHandler::OnInteractionStop() {
  // Freezes the pose reached when work ends; the rewind waits for the next start.
  if (Skeleton::Entry entry = Current()) entry.SetTimeScale(0);
}

}  // namespace Game::Entities::Interactable::States::Handlers
