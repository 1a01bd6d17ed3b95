// The effects a reached goal sets off, and the small animators of figures and particles, over a
// headless engine of 0.1 s frames.
#include <gtest/gtest.h>

#include "kernel/Interactable/Signals/ObjectSignals.h"
#include "objects/CustomComponents/AutoDestroyParticle.h"
#include "objects/CustomComponents/FishAnimator.h"
#include "objects/CustomComponents/ForwardItemAnimator.h"
#include "objects/CustomComponents/NameplateAnimator.h"
#include "objects/CustomComponents/SkeletonAnimationStart.h"
#include "objects/Environment/ParticleWave.h"
#include "objects/Environment/RevivingPlant.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TweenSystem.h"
#include "tests/objects/DecorWorld.h"
#include "tests/platform/core/ScriptedFloatRandom.h"

namespace DecorTest {
namespace {

using Game::Entities::CustomComponents::AutoDestroyParticle;
using Game::Entities::CustomComponents::FishAnimator;
using Game::Entities::CustomComponents::NameplateAnimator;
using Game::Entities::CustomComponents::SkeletonAnimationDelay;
using Game::Entities::CustomComponents::SkeletonAnimationOffset;
using Game::Entities::Environment::ParticleWave;
using Game::Entities::Environment::RevivingPlant;
using Game::Entities::Interactable::Components::ForwardItemAnimator;
using Particles::EmitterShape;
using Particles::ParticleSystem;

// A DecorWorld with tweens running and one seeded random source shared by its emitters. The base
// class is built first, so engine exists when Tweens takes its log and when the constructor body
// installs it; the destructor body uninstalls the tweens while the engine and both members are
// still whole.
struct EffectsWorld : DecorWorld {
  EffectsWorld() { Tweens.Install(*engine); }
  ~EffectsWorld() { Tweens.Uninstall(); }
  // Adds a child object with one running emitter. Its lifetimes are pinned to exactly 0.2 s, two
  // frames, so a test can count on the last particle being gone three frames after Stop. The
  // system is already playing when it is returned, so a test that later finds it stopped knows the
  // component did that.
  ParticleSystem& Emitter(Engine::GameObject& parent, const char* name, EmitterShape shape, float radius) {
    auto& object = World().Create(name, &parent);
    auto& system = object.Add<ParticleSystem>(engine->Time(), Random);
    Particles::EmitterSettings settings;
    settings.Shape = shape;
    settings.Radius = radius;
    settings.LifetimeSeconds = {0.2f, 0.2f};
    system.SetSettings(settings);
    system.Play(false);
    return system;
  }
  Engine::SeededRandom Random{3};
  Tween::TweenSystem Tweens{engine->Log()};
};

TEST(ParticleWave, StartsAsAPinPointAndWidensOnceToItsRadiusThenStops) {
  EffectsWorld w;
  auto& root = w.World().Create("Wave");
  root.SetPosition({0, 0, 5});
  auto& dot = w.Emitter(root, "Dot", EmitterShape::Point, 1);
  auto& inner = w.Emitter(root, "Inner", EmitterShape::Circle, 1);
  auto& ring = w.Emitter(inner.GetGameObject(), "Ring", EmitterShape::Donut, 2);
  auto& hidden = w.Emitter(root, "Hidden", EmitterShape::Donut, 9);
  // Switched off before the wave is added: as the last round system in child order, its width of 9
  // would otherwise become the wave's radius.
  hidden.GetGameObject().SetActive(false);
  auto& wave = root.Add<ParticleWave>();
  wave.Construct(&w.Pause, &w.Game, &w.Tweens);

  // The last round system in child order gives the radius; inactive ones are not the wave's.
  EXPECT_EQ(wave.InitRadius(), 2);
  // The search goes down the whole tree, parents before children: Ring hangs below Inner, not
  // below the root, and is still found right after it.
  EXPECT_EQ(wave.InternalParticles(), (std::vector<ParticleSystem*>{&dot, &inner, &ring}));
  for (auto* system : {&inner, &ring}) EXPECT_FLOAT_EQ(system->Radius(), ParticleWave::StartRadius);
  EXPECT_EQ(dot.Radius(), 1);
  // Emitter left all three playing, so it is the wave that has stopped them; they stay still until
  // EffectStart.
  for (auto* system : {&dot, &inner, &ring}) EXPECT_FALSE(system->IsPlaying());
  EXPECT_EQ(hidden.Radius(), 9);

  wave.EffectStart({3, -1, 0});
  EXPECT_EQ(root.Position(), (Engine::Vec3{3, -1, 5})) << "it keeps its own depth";
  for (auto* system : {&dot, &inner, &ring}) EXPECT_TRUE(system->IsPlaying());
  // Two units at 0.4 s a unit: 0.8 s to widen.
  w.Step(5);
  // 0.5 s of the 0.8 have passed, so the ring must be on its way, neither at its start nor at its
  // end.
  EXPECT_GT(ring.Radius(), 0.5f);
  EXPECT_LT(ring.Radius(), 2);
  w.Step(5);
  // A full second is past the 0.8 s. Inner was made with radius 1 and yet ends at 2: the round
  // systems widen to the one radius the wave has worked out, not back to their own.
  EXPECT_FLOAT_EQ(ring.Radius(), 2);
  EXPECT_FLOAT_EQ(inner.Radius(), 2);
  EXPECT_FALSE(ring.IsPlaying());
  EXPECT_FALSE(inner.IsPlaying());
  EXPECT_TRUE(dot.IsPlaying()) << "a point has nothing to widen";

  // Started again it grows from where the first left it: the wave stays at its width.
  wave.EffectStart({0, 0, 0});
  w.Step(10);
  EXPECT_FLOAT_EQ(ring.Radius(), 2);
}

// Holds raw pointers to the plant's parts. They are good only while those objects live, so a test
// that outlasts one takes a Handle to it first.
struct RevivingWorld : EffectsWorld {
  Engine::GameObject* plant = nullptr;
  Engine::GameObject* stages[3] = {};
  Engine::GameObject* leaves = nullptr;
  // Creates the stages in the order they are to be shown and adds the component last, so that its
  // children are in place before Construct. Only the second stage gets a figure, and the emitter
  // hangs below that stage. With a stageCount of 1 neither is made and leaves stays null.
  RevivingPlant* Make(int stageCount = 3) {
    plant = &World().Create("Plant");
    const char* names[] = {"Withered", "Reviving", "Revived"};
    for (int i = 0; i < stageCount; ++i) stages[i] = &World().Create(names[i], plant);
    if (stageCount > 1) {
      View(*stages[1], "once");
      leaves = &Emitter(*stages[1], "Leaves", EmitterShape::Point, 0).GetGameObject();
    }
    auto& reviving = plant->Add<RevivingPlant>();
    reviving.Construct(&Pause, &Game);
    return &reviving;
  }
};

TEST(RevivingPlant, TheWaveReachesItAt2Point8UnitsASecondThenItRevivesAndLeavesItsParticlesBehind) {
  RevivingWorld w;
  auto* plant = w.Make();
  EXPECT_EQ(plant->States(), (std::vector<Engine::GameObject*>{w.stages[0], w.stages[1], w.stages[2]}))
      << "the particles are no stage";
  EXPECT_EQ(plant->ShownStage(), 0);
  // 5.6 units away: about two seconds.
  plant->EffectStart({5.6f, 0, 0});
  // 5.6 units at 2.8 a second take 2.0 s, twenty frames. Nineteen make 1.9 s, still short; two
  // more make 2.1 s. The frame of slack on either side absorbs rounding in the summed frame times.
  w.Step(19);
  EXPECT_EQ(plant->ShownStage(), 0);
  w.Step(2);
  EXPECT_EQ(plant->ShownStage(), 1);
  Engine::Handle<Engine::GameObject> leaves(w.leaves);
  // The half-second revival, then the plant in bloom; its particles finish in the scene and go.
  w.Step(6);
  EXPECT_EQ(plant->ShownStage(), 2);
  EXPECT_FALSE(w.stages[1]->ActiveSelf());
  ASSERT_TRUE(leaves.IsAlive());
  // The leaves no longer hang below the stage that has just been switched off; they are at the top
  // of the scene and carry the component that ends them once they are spent.
  EXPECT_EQ(leaves->Parent(), nullptr);
  EXPECT_NE(leaves->Get<AutoDestroyParticle>(), nullptr);
  w.Step(3);
  EXPECT_TRUE(leaves.IsAlive()) << "still sparkling";
  // This emitter goes on until it is told to stop. After that its youngest particles have at most
  // 0.2 s left, so three frames see the object gone.
  leaves->Get<ParticleSystem>()->Stop();
  w.Step(3);
  EXPECT_FALSE(leaves.IsAlive());
}

TEST(RevivingPlant, CountsItsStagesAndWithoutAReviveAnimationStopsAtTheRevivingStage) {
  RevivingWorld w;
  auto& two = w.World().Create("Two");
  w.World().Create("A", &two);
  auto& b = w.World().Create("B", &two);
  w.World().Create("Spark", &b).Add<ParticleSystem>(w.engine->Time(), w.Random);
  w.World().Create("Off", &two).SetActive(false);
  // Only A and B count: Spark is an emitter one level further down, and Off is inactive.
  EXPECT_EQ(RevivingPlant::CountStages(two), 2);

  auto* plant = w.Make();
  w.stages[1]->Get<Skeleton::SkeletalView>()->SetSkeletonName("Missing");
  // Starting at the plant's own position makes the distance 0, so there is no travel to wait for.
  // The unknown skeleton leaves no animation whose end could bring in the last stage: 3 s, six
  // times the usual revival, still find the plant at stage 1.
  plant->EffectStart(w.plant->Position());
  w.Step(30);
  EXPECT_EQ(plant->ShownStage(), 1);
}

TEST(AutoDestroyParticle, GoesOnceEveryOneOfItsSystemsIsSpentAtOnceWithoutAny) {
  EffectsWorld w;
  auto& bare = w.World().Create("Bare");
  bare.Add<AutoDestroyParticle>();
  Engine::Handle<Engine::GameObject> bareHandle(&bare);
  auto& burst = w.World().Create("Burst");
  // The emitter sits on a child, so the component has to look below its own object, and when it
  // goes it takes the whole of Burst along.
  auto& system = w.Emitter(burst, "Sparks", EmitterShape::Point, 0);
  burst.Add<AutoDestroyParticle>();
  Engine::Handle<Engine::GameObject> burstHandle(&burst);
  w.Step();
  EXPECT_FALSE(bareHandle.IsAlive());
  EXPECT_TRUE(burstHandle.IsAlive());
  // Stop ends the emission, not the particles. One frame later the youngest still have about 0.1 s
  // to live; three more frames outlast them.
  system.Stop();
  w.Step();
  EXPECT_TRUE(burstHandle.IsAlive()) << "its particles still live";
  w.Step(3);
  EXPECT_FALSE(burstHandle.IsAlive());
}

TEST(NameplateAnimator, PlaysOnceThenRestsItsIdleTimeoutAfterTheTrackTimeReached) {
  DecorWorld w;
  // Made switched off, so that it is created once its fields are set, as a loaded one is.
  auto& object = w.World().Create("Plate");
  object.SetActive(false);
  auto& view = w.View(object, "once");
  auto& plate = object.Add<NameplateAnimator>();
  plate.NameplateAnimation = &view;
  plate.IdleTimeout = 1;
  // The scripted source hands out 0.5 and records the range it was asked for, which makes the
  // first rest exactly predictable.
  ScriptedFloatRandom random({0.5f});
  plate.SetRandom(&random);
  object.SetActive(true);
  w.Step();  // created: first rest 1 + 0.5 s
  EXPECT_EQ(random.Asked, (std::vector<std::pair<float, float>>{{0, 1}}));
  EXPECT_NEAR(plate.TimerRest(), 1.4f, 1e-4);
  // Fourteen frames have now used 1.4 s of the 1.5 s rest, so the plate is still; after the
  // sixteenth the rest is over and it plays.
  w.Step(13);
  EXPECT_FALSE(plate.IsAnimated());
  w.Step(2);
  EXPECT_TRUE(plate.IsAnimated());
  w.Step(5);
  EXPECT_FALSE(plate.IsAnimated()) << "one play of half a second";
  EXPECT_LT(view.GetAnimationState().Current().TrackTime(), 0.2f) << "rewound to its start";
  EXPECT_GT(plate.TimerRest(), 1.0f) << "the rest is the timeout plus the time the play took";
}

TEST(ForwardItemAnimator, StandsStillUntilItsObjectIsAvailableThenPlaysAndAgainAfterEachIdlePause) {
  struct Case {
    float IdleTimeout;
    bool PlaysAgain;
  };
  // A negative timeout means no repeat: with -1 the play that follows the object becoming
  // available is the only one until its availability changes again.
  for (const Case& c : {Case{1, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.IdleTimeout);
    DecorWorld w;
    DI::SignalBus objectBus(&w.Bus);
    namespace ObjectSignals = Game::Entities::Interactable::Signals;
    // Declared on the object's own bus, a child of the world's, before Construct hands that bus to
    // the animator.
    objectBus.DeclareSignal<ObjectSignals::AviabilityChangedSignal>();
    auto& object = w.World().Create("Door");
    object.SetActive(false);
    auto& view = w.View(object, "once");
    auto& item = object.Add<ForwardItemAnimator>();
    item.Animation = &view;
    item.IdleTimeout = c.IdleTimeout;
    item.Construct(&objectBus, nullptr);
    object.SetActive(true);
    w.Step(3);
    Skeleton::Entry entry = view.GetAnimationState().Current();
    EXPECT_EQ(entry.TimeScale(), 0) << "a still picture";
    EXPECT_FLOAT_EQ(entry.TrackTime(), 1);
    // Three seconds are three times the timeout of 1, yet nothing plays: the idle pause does not
    // count while the object is unavailable.
    w.Step(30);
    EXPECT_FALSE(item.IsAnimated());

    // Each firing flips the availability: this one makes the object available, the second below
    // unavailable, the third available again.
    objectBus.Fire(ObjectSignals::AviabilityChangedSignal{});
    EXPECT_TRUE(item.IsAnimated());
    EXPECT_FLOAT_EQ(entry.TimeScale(), ForwardItemAnimator::PlaySpeed);
    w.Step(6);
    EXPECT_FALSE(item.IsAnimated());
    EXPECT_EQ(entry.TimeScale(), 0);
    bool again = false;
    // Looked at after every frame because a play is over within 0.6 s: a single look after these 4
    // s could fall into a pause and miss it.
    for (int i = 0; i < 40; ++i) {
      w.Step();
      again = again || item.IsAnimated();
    }
    EXPECT_EQ(again, c.PlaysAgain);
    // Unavailable, it rests; available again, it plays at once.
    objectBus.Fire(ObjectSignals::AviabilityChangedSignal{});
    w.Step(10);
    objectBus.Fire(ObjectSignals::AviabilityChangedSignal{});
    EXPECT_TRUE(item.IsAnimated());
  }
}

TEST(FishAnimator, TheFishJumpsInPlaceOfTheRipplesEveryDrawnPause) {
  DecorWorld w;
  auto& object = w.World().Create("Pond");
  object.SetActive(false);
  auto& top = w.World().Create("Top", &object);
  auto& fish = w.World().Create("Fish", &object);
  auto& view = w.View(fish, "once");
  auto& animator = object.Add<FishAnimator>();
  animator.FishAnimation = &view;
  animator.TopView = &top;
  animator.FishView = &fish;
  // Two draws are scripted: 0.5 s for the first pause and 0.3 s for the one after the jump.
  ScriptedFloatRandom random({0.5f, 0.3f});
  animator.SetRandom(&random);
  object.SetActive(true);
  w.Step();
  EXPECT_TRUE(top.ActiveSelf());
  EXPECT_FALSE(fish.ActiveSelf());
  w.Step(5);
  EXPECT_FALSE(top.ActiveSelf());
  EXPECT_TRUE(fish.ActiveSelf());
  EXPECT_TRUE(animator.IsJumping());
  w.Step(6);
  EXPECT_FALSE(animator.IsJumping());
  EXPECT_TRUE(top.ActiveSelf()) << "the ripples come back";
  // The second pause was drawn when the jump ended. Twelve frames, 1.2 s, have run in all, so its
  // 0.3 s are not over and the ripples still show.
  EXPECT_EQ(random.Asked.size(), 2u);
}

TEST(SkeletonAnimationOffset, SpreadsTheStartOfTheFigureOverItsAnimationAndTheDelayHoldsItBack) {
  DecorWorld w;
  auto& a = w.World().Create("A");
  auto& view = w.View(a, "idle");
  auto& offset = a.Add<SkeletonAnimationOffset>();
  ScriptedFloatRandom random({0.7f});
  offset.SetRandom(&random);
  auto& b = w.World().Create("B");
  auto& late = w.View(b, "idle");
  auto& delay = b.Add<SkeletonAnimationDelay>();
  delay.Delay = 0.5f;
  ScriptedFloatRandom extra({0.1f});
  delay.SetRandom(&extra);
  w.Step();
  EXPECT_EQ(random.Asked, (std::vector<std::pair<float, float>>{{0, 1}}));
  // One frame of 0.1 s may already have been added to the drawn offset of 0.7; the tolerance of
  // 0.15 covers it.
  EXPECT_NEAR(view.GetAnimationState().Current().TrackTime(), 0.7f, 0.15f);
  EXPECT_EQ(extra.Asked, (std::vector<std::pair<float, float>>{{0.05f, 0.15f}}));
  // The wait is Delay plus the draw, 0.5 + 0.1 = 0.6 s. Delay and track time are added up so that
  // the sum can be checked whether or not the figure has begun, with room for the frame just run.
  EXPECT_NEAR(late.GetAnimationState().Current().Delay() + late.GetAnimationState().Current().TrackTime(), 0.6f, 0.15f);
}

}  // namespace
}  // namespace DecorTest
