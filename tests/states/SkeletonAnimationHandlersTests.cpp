// The followers of a state's skeletal animation: by hand over a headless engine of 0.1 s frames, and
// over the real producers of levels 3 and 5.
#include <gtest/gtest.h>

#include "kernel/Interactable/IResourceDropSettingsProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/render/SpriteRenderer.h"
#include "states/BaseState/BaseState.h"
#include "states/Handlers/SkeletonAnimationInteractionFollowers.h"
#include "states/Handlers/SkeletonAnimationProductionFollowers.h"
#include "states/ProducingProviderState/ProducingProviderState.h"
#include "states/ResourceTapProviderState/ResourceTapProviderState.h"
#include "objects/ResourceTap/ResourceTap.h"
#include "tests/objects/DecorWorld.h"
#include "tests/platform/core/ScriptedFloatRandom.h"
#include "tests/states/PipelineWorld.h"
#include "tests/states/ProducersWorld.h"
#include "workers/tasks/TaskManager.h"

namespace DecorTest {
namespace {

namespace H = Game::Entities::Interactable::States::Handlers;
namespace RB = Game::UI::RoundBar::Signals;
using Game::Entities::Interactable::States::BaseState;

// A timed tap provider standing on an object of its own.
class Provider final : public Game::Entities::Interactable::Interfaces::IResourceDropSettingsProvider {
 public:
  explicit Provider(Engine::GameObject& object) : _object(&object) {}
  Engine::Vec3 GetStartResourceDropSettings() const override { return {}; }
  Engine::Vec3 GetEndResourceDropSettings() const override { return {}; }
  // Followers recognise their own provider by this object, so a provider counts for a follower
  // only when both stand on the same one.
  Engine::GameObject* GetGameObject() const override { return _object; }

 private:
  // Not owned: the object must outlive the provider.
  Engine::GameObject* _object;
};

// A decor world whose bus also knows the round signals. They are declared in the constructor,
// before a follower is constructed on that bus.
struct FollowerWorld : DecorWorld {
  FollowerWorld() {
    Bus.DeclareSignal<RB::RestoreableTapStartSignal>();
    Bus.DeclareSignal<RB::RestoreableTapStopSignal>();
    Bus.DeclareSignal<RB::RestoreableTapSpeedChangedSignal>();
  }
  // A follower of type T on a new object with the figure's skeleton playing `animation`.
  template <typename T>
  T& Make(const char* animation, Engine::GameObject** at = nullptr) {
    // The skeleton view goes onto the object before the follower, because the follower steers that
    // view's current animation entry.
    auto& object = World().Create("Figure");
    View(object, animation);
    auto& follower = object.Add<T>();
    follower.Construct(&Bus);
    // Hands the object back so that a test can stand a Provider on it and be heard by this
    // follower.
    if (at) *at = &object;
    return follower;
  }
  Skeleton::Entry EntryOf(H::SkeletonAnimationHandler& follower) { return follower.Current(); }
};

// The time scale is the animation's length times the speed, divided by the period, so that one
// loop fills one period. Before a start signal there is no period and the scale stays 0.
TEST(SkeletonAnimationProducingHandler, OneLoopLastsOnePeriodAtTheCurrentSpeedAndOnlyItsOwnProviderCounts) {
  FollowerWorld w;
  Engine::GameObject* object = nullptr;
  auto& follower = w.Make<H::SkeletonAnimationProducingHandler>("work", &object);
  Provider mine(*object);
  Provider other(w.World().Create("Elsewhere"));
  w.Step();
  EXPECT_EQ(w.EntryOf(follower).TimeScale(), 0) << "still before the first period";

  // The fault mended: a speed change before any period has nothing to divide by and keeps it still.
  w.Bus.Fire(RB::RestoreableTapSpeedChangedSignal{&mine, 2});
  EXPECT_EQ(w.EntryOf(follower).TimeScale(), 0);

  // A 4 s period at speed 1 with a 2 s animation: half speed, from the start.
  w.Bus.Fire(RB::RestoreableTapStartSignal{&mine, 4, -1, 1});
  EXPECT_FLOAT_EQ(w.EntryOf(follower).TimeScale(), 0.5f);
  // A start also rewinds the track, so that the loop and the period begin together.
  EXPECT_FLOAT_EQ(w.EntryOf(follower).TrackTime(), H::SkeletonAnimationHandler::RewoundTime);
  w.Bus.Fire(RB::RestoreableTapSpeedChangedSignal{&mine, 2});
  // The new speed is applied to the running period: 2 s * 2 / 4 s = 1.
  EXPECT_FLOAT_EQ(w.EntryOf(follower).TimeScale(), 1);
  // Had these been heard, the other provider's 1 s period would have set the scale to 2 and its
  // stop would have set it to 0; a scale still at 1 rules out both.
  w.Bus.Fire(RB::RestoreableTapStartSignal{&other, 1, -1, 1});
  w.Bus.Fire(RB::RestoreableTapStopSignal{&other});
  EXPECT_FLOAT_EQ(w.EntryOf(follower).TimeScale(), 1) << "another object's provider changes nothing";
  // Moves the track on by half a second, so that the rewound time below can only come from the
  // stop.
  w.Step(5);
  w.Bus.Fire(RB::RestoreableTapStopSignal{&mine});
  EXPECT_EQ(w.EntryOf(follower).TimeScale(), 0);
  EXPECT_FLOAT_EQ(w.EntryOf(follower).TrackTime(), H::SkeletonAnimationHandler::RewoundTime);
}

// Unlike the handler timed to the period, this one knows only running and standing: its scale is 1
// or 0 whatever the period is.
TEST(SkeletonAnimationWhileProducingHandler, RunsAtItsOwnPaceWhileProducingAndStandsWhenTheSpeedFalls) {
  FollowerWorld w;
  Engine::GameObject* object = nullptr;
  auto& follower = w.Make<H::SkeletonAnimationWhileProducingHandler>("work", &object);
  Provider mine(*object);
  w.Step();
  EXPECT_EQ(w.EntryOf(follower).TimeScale(), 0);
  // The speed of 3 is not passed on to the animation, which runs at scale 1.
  w.Bus.Fire(RB::RestoreableTapStartSignal{&mine, 4, -1, 3});
  EXPECT_EQ(w.EntryOf(follower).TimeScale(), 1);
  // A speed this close to zero counts as standing still.
  w.Bus.Fire(RB::RestoreableTapSpeedChangedSignal{&mine, 0.0005f});
  EXPECT_EQ(w.EntryOf(follower).TimeScale(), 0);
  // The size of the speed decides and not its sign, so -2 sets the animation going again at its
  // own pace.
  w.Bus.Fire(RB::RestoreableTapSpeedChangedSignal{&mine, -2});
  EXPECT_EQ(w.EntryOf(follower).TimeScale(), 1);
  w.Bus.Fire(RB::RestoreableTapStopSignal{&mine});
  EXPECT_EQ(w.EntryOf(follower).TimeScale(), 0);
}

TEST(SkeletonAnimationInteractHandler, PlaysItsWorkWhileAWorkerWorksTheStateAndIdlesOtherwise) {
  FollowerWorld w;
  auto& object = w.World().Create("Bush");
  // The view starts on idle2, so finding idle after the first step shows that the follower chose
  // it.
  auto& view = w.View(object, "idle2");
  auto& state = object.Add<BaseState>();
  auto& follower = object.Add<H::SkeletonAnimationInteractHandler>();
  follower.Construct(&w.Bus);
  w.Step();
  EXPECT_EQ(view.AnimationName(), "idle");
  // The state is driven directly, without a worker. The animation is read only after a step, which
  // gives the follower a frame to react.
  state.OnInteractionStarted();
  w.Step();
  EXPECT_EQ(view.AnimationName(), "interact");
  EXPECT_EQ(follower.GetState(), H::SkeletonAnimationInteractionFollower::EState::Start);
  state.OnInteractionFinished(1);
  w.Step();
  EXPECT_EQ(view.AnimationName(), "idle");
}

TEST(SkeletonAnimationRandomIdleHandler, IdlesFourToSixSecondsThenLooksAboutOnceThenIdlesAgain) {
  FollowerWorld w;
  auto& object = w.World().Create("Sprout");
  auto& view = w.View(object, "idle");
  object.Add<BaseState>();
  auto& follower = object.Add<H::SkeletonAnimationRandomIdleHandler>();
  // The first idle's length, its random start, then the next idle's length.
  ScriptedFloatRandom random({5, 0.25f, 4.5f});
  // The scripted source goes in before Construct, so that even the first draw comes from the
  // script.
  follower.SetRandom(&random);
  follower.Construct(&w.Bus);
  w.Step();
  // Asked keeps the range of each draw: 4 to 6 for the idle's length, then 0 to 1 for the point in
  // the loop where it starts.
  EXPECT_EQ(random.Asked, (std::vector<std::pair<float, float>>{{4, 6}, {0, 1}}));
  EXPECT_EQ(view.AnimationName(), "idle");
  // With the first step this makes 50 frames, about the 5 s drawn for the idle; the two steps
  // after it carry the time safely past the end.
  w.Step(49);
  EXPECT_EQ(view.AnimationName(), "idle");
  w.Step(2);
  EXPECT_EQ(view.AnimationName(), "idle2");
  // The second idle runs 0.8 s and part of it may already be used up, so the tolerance is about
  // one frame.
  EXPECT_NEAR(follower.Timeout(), 0.8f - 0.1f, 0.11f) << "one run of the second idle";
  // Nine frames are 0.9 s, longer than the 0.8 s run, so the follower is back in its idle and has
  // drawn a new length from 4 to 6.
  w.Step(9);
  EXPECT_EQ(view.AnimationName(), "idle");
  EXPECT_EQ(random.Asked.back(), (std::pair<float, float>{4, 6}));
}

TEST(SkeletonAnimationRandomIdleHandler, ANameTheSkeletonLacksIsReportedAndTheFollowerIsNotBuilt) {
  FollowerWorld w;
  auto& object = w.World().Create("Sprout");
  w.View(object, "idle");
  object.Add<BaseState>();
  auto& follower = object.Add<H::SkeletonAnimationRandomIdleHandler>();
  // Set before Construct, because the names are checked against the skeleton when the follower is
  // built.
  follower.Idle2Name = "yawn";
  follower.Construct(&w.Bus);
  // The refused follower is taken off its object by the end of this step, so the reference to it
  // must not be used from here on.
  w.Step();
  EXPECT_TRUE(w.LogSink->Contains(Engine::LogLevel::Error,
                                  "SkeletonAnimationRandomIdleHandler: the object Sprout field \"Idle2Name\" names the "
                                  "animation \"yawn\" that its skeleton \"Figure\" lacks; it is not built"));
  EXPECT_EQ(object.Get<H::SkeletonAnimationRandomIdleHandler>(), nullptr);
}

// Level 5's workshop: its gears turn at double speed while a worker works inside, and stand still
// once it leaves.
TEST(SkeletonAnimationWorkerProducingHandler, TheWorkshopsGearsTurnWhileAWorkerIsInside) {
  PipelineTest::PipelineWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& workshop = w.Facade("Workshop");
  auto& state = w.StateOf<Game::Entities::Interactable::States::ProducingProviderState>("Workshop");
  // The follower sits on the same object as the producing state and comes from the level's own
  // data, so a null here means that the level lacks it.
  auto* follower = state.GetSceneObject().Get<H::SkeletonAnimationWorkerProducingHandler>();
  ASSERT_NE(follower, nullptr);
  w.Frame(2);
  EXPECT_EQ(follower->Current().TimeScale(), 0);
  ASSERT_TRUE(w.Tasks().TryPushTask(workshop, false));
  // Until gives a negative result when its condition does not come true in time, hence the
  // comparison with 0.
  ASSERT_GE(w.Until([&] { return state.IsBusy(); }), 0) << "the worker never settled inside";
  w.Frame(2);
  EXPECT_EQ(follower->Current().TimeScale(), H::SkeletonAnimationWorkerProducingHandler::WorkingScale);
  // Cancelling takes the worker out of the workshop, and the gears must then stop without any
  // signal from the test.
  ASSERT_TRUE(w.Tasks().TryCancelTask(workshop, true));
  w.Frame(2);
  EXPECT_EQ(follower->Current().TimeScale(), 0);
}

// Level 3's tap spot shows its still picture until the spot produces, then its pump, timed to the period.
TEST(SkeletonAnimationAndSpriteProducingHandler, TheTapSpotsPumpShowsOnlyWhileItProduces) {
  ProducersTest::ProducersWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& spot = w.StateOf<Game::Entities::Interactable::States::ResourceTapProviderState>("TapSpot");
  auto* follower = spot.GetSceneObject().Get<H::SkeletonAnimationAndSpriteProducingHandler>();
  ASSERT_NE(follower, nullptr);
  auto* still = spot.GetSceneObject().Get<Render::SpriteRenderer>();
  // The two pictures are switched in different ways: the still one by its renderer's flag, the
  // pump by the active flag of its whole object.
  Engine::GameObject& pump = follower->GetSkeleton()->GetGameObject();
  w.Frame(2);
  // The first collectable is still lying there, so no round is running and the pump stays hidden.
  EXPECT_FALSE(pump.ActiveSelf());
  EXPECT_TRUE(still->Enabled());
  // Taking the thrown collectable starts the next round.
  auto thrown = spot.ThrownOutObject();
  ASSERT_TRUE(thrown.IsAlive());
  thrown->Get<Game::Entities::Interactable::ResourceTap>()->OnInteractionFinished(1);
  w.Frame(2);
  // Asserted, as the time scales below mean nothing while the pump is hidden.
  ASSERT_TRUE(pump.ActiveSelf());
  EXPECT_FALSE(still->Enabled());
  EXPECT_GT(follower->Current().TimeScale(), 0);
  // The scale is the loop's one second divided by the period, so a 6 s round gives 1 / 6, about
  // 0.167.
  EXPECT_NEAR(follower->Current().TimeScale(), 1 / follower->LatestNecessaryAnimationTime(), 1e-4)
      << "the pump's one-second loop lasts the period";
}

}  // namespace
}  // namespace DecorTest
