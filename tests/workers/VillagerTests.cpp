/*
 * Builds villagers from the shipped prefab inside a test level and checks how they are composed,
 * how their idle animations are kept apart, what a speed spell changes and what a won level leaves
 * alone. The first three tests only create villagers and inspect them. The last two play frames,
 * so they begin before gameplay, make the villager a resident of a house and then start play.
 * Signals on the world's bus, the game state and the pause drive the changes, and the results are
 * read from the facade, the position, the animators and the journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "tests/workers/KindWorld.h"
#include "workers/kinds/Villager/VillagerAnimationController.h"
#include "workers/kinds/Villager/VillagerController.h"
#include "workers/worker/IWorkerController.h"

namespace KindsTest {
namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal;
namespace SpellSignals = Game::Managers::SpellManager::Signals;

constexpr const char* Villager = "prefabs/workers/Villager.json";
const Animation::ParameterId IdleOffset = Animation::Animator::StringToHash("idle_offset");

TEST(VillagerInstaller, ComposesTheVillagersControllerAndAnimationAroundThePlainWorker) {
  KindWorld w;
  WorkerFacade* villager = w.MakeShipped(Villager, EWorkerType::Villager);
  ASSERT_NE(villager, nullptr);
  EXPECT_TRUE(villager->IsComposed());
  EXPECT_EQ(villager->GetWorkerType(), EWorkerType::Villager);
  EXPECT_NE(dynamic_cast<Game::Entities::Worker::Villager::VillagerController*>(&villager->GetWorkerController()),
            nullptr);
  EXPECT_NE(
      dynamic_cast<Game::Entities::Worker::Villager::VillagerAnimationController*>(&villager->GetAnimationController()),
      nullptr);
  // The go-home wait is the villager controller's alone.
  DI::Container& scope = w.ScopeOf(*villager);
  // The value is bound for one consumer: a plain lookup in the villager's scope finds nothing,
  // while a resolver acting for the controller gets 2. Checking both halves catches a binding that
  // leaks to other users of a float.
  EXPECT_FALSE(scope.HasBinding<float>("GoHomeTimeout"));
  EXPECT_FLOAT_EQ(scope.ResolverFor<Game::Entities::Worker::Villager::VillagerController>().Resolve<float>("GoHomeTimeout"),
                  2);
}

TEST(VillagerAnimationController, EveryAnimatorDrawsItsOwnIdleOffsetFromZeroToOneBothIncluded) {
  KindWorld w;
  ScriptedRandom random;
  // Six values for two villagers with three animators each. They are all different and include
  // both ends of the range, so a shared, skipped or swapped draw shows up in the comparison.
  random.Values = {0, 1, 0.25f, 0.5f, 0.75f, 0.125f};
  // The generator has to be bound before the villagers are made, because the offsets are read
  // right after creation with no frame played in between.
  w.world.Level().Bind<Engine::IRandom>().FromInstance(random);
  WorkerFacade* first = w.MakeShipped(Villager, EWorkerType::Villager);
  WorkerFacade* second = w.MakeShipped(Villager, EWorkerType::Villager, "Yard");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  std::vector<float> offsets;
  for (WorkerFacade* villager : {first, second})
    for (Animation::Animator* animator : KindWorld::Animators(*villager)) offsets.push_back(animator->GetFloat(IdleOffset));
  // One fresh draw per animator, in order, each over the whole range.
  EXPECT_EQ(offsets, random.Values);
  EXPECT_EQ(random.Asked, (std::vector<std::pair<float, float>>(6, {0.0f, 1.0f})));
}

TEST(VillagerAnimationController, WithoutAGivenGeneratorTwoVillagersStillIdleOutOfStep) {
  KindWorld w;
  WorkerFacade* first = w.MakeShipped(Villager, EWorkerType::Villager);
  WorkerFacade* second = w.MakeShipped(Villager, EWorkerType::Villager, "Yard");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  std::vector<float> offsets;
  for (WorkerFacade* villager : {first, second})
    for (Animation::Animator* animator : KindWorld::Animators(*villager)) {
      offsets.push_back(animator->GetFloat(IdleOffset));
      EXPECT_GE(offsets.back(), 0);
      EXPECT_LE(offsets.back(), 1);
    }
  ASSERT_EQ(offsets.size(), 6u);
  std::sort(offsets.begin(), offsets.end());
  // After the sort these are the smallest and the largest offset, so the check fails only when all
  // six are equal. Two animators may still happen to match.
  EXPECT_NE(offsets.front(), offsets.back());
}

TEST(VillagerController, TheAccelerationSpellSpeedsItsWalkButNeverItsWork) {
  KindWorld w(TasksTest::TaskWorld::Stage::PreGameplay);
  FakeHouse& house = w.House(EWorkerType::Villager);
  WorkerFacade& villager = w.Resident(house, Villager, EWorkerType::Villager);
  ASSERT_TRUE(w.Play({&villager}));
  villager.WorkerExit();
  int heard = 0;
  auto listening = w.Bus().Subscribe<SpeedInteractUpdatedSignal>([&](const SpeedInteractUpdatedSignal& s) {
    if (s.Facade == &villager) ++heard;
  });
  // The distance it walks in a frame towards the far bush (the middle of nine).
  const auto stride = [&] {
    // Each call plays nine more frames of the walk and returns the fifth of the nine sorted
    // lengths. A median is not moved by a few odd frames, such as a short step at a waypoint,
    // which would pull an average down.
    std::vector<float> steps;
    for (int i = 0; i < 9; ++i) {
      const Engine::Vec3 from = villager.GetGameObject().Position();
      w.Frame();
      steps.push_back((villager.GetGameObject().Position().XY() - from.XY()).Length());
    }
    std::sort(steps.begin(), steps.end());
    return steps[4];
  };
  villager.GoToSpawnPoint(w.Point("Bush_2").GetGameObject().Position());
  w.Frame();
  const float plain = stride();
  // A villager that stands still would pass the later comparisons, since 0 times 1.5 is still 0,
  // so the test stops here.
  ASSERT_GT(plain, 0);

  w.Bus().Fire(SpellSignals::SpellStartedSignal{Game::Managers::SpellManager::ESpellType::Acceleration, 1.5f});
  // One percent of the plain stride is allowed as slack: a stride of 0.05 would have to become
  // 0.075, give or take 0.0005.
  EXPECT_NEAR(stride(), plain * 1.5f, plain * 0.01f);
  EXPECT_FLOAT_EQ(villager.GetInteractMultiplier(), 1);
  w.Bus().Fire(SpellSignals::SpellStopedSignal{Game::Managers::SpellManager::ESpellType::Acceleration});
  EXPECT_NEAR(stride(), plain, plain * 0.01f);
  EXPECT_EQ(heard, 0) << "no work hears of a spell on a villager";
  // A totem still reaches its work.
  villager.SetWorkTotemMultiplier(2);
  EXPECT_FLOAT_EQ(villager.GetInteractMultiplier(), 2);
  // This also shows that the listener works, so the zero counted earlier was not a dead
  // subscription.
  EXPECT_EQ(heard, 1);
}

TEST(VillagerController, AtAWinItGoesOnWorkingAndAnimatingThroughThePause) {
  KindWorld w(TasksTest::TaskWorld::Stage::PreGameplay);
  FakeHouse& house = w.House(EWorkerType::Villager);
  WorkerFacade& villager = w.Resident(house, Villager, EWorkerType::Villager);
  ASSERT_TRUE(w.Play({&villager}));
  auto& bush = w.Target<WorkerLevelTest::YieldingTarget>("Bush_1", "Bush_1");
  bush.Type = EWorkerType::Villager;
  bush.Balance.InteractionTime = 2;
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  ASSERT_GT(w.RunUntil([&] { return villager.GetAnimationController().GetState() == EAIAnimationState::Working; }, 600), 0);
  const auto task = villager.GetCurrentTask();
  // Empties the journal, so that the entry looked for at the end can only have been written after
  // this point.
  w.Take();

  w.world.Game->Manager().ChangeState(GameState::Victory);
  villager.StartExitSequence(nullptr);
  w.world.InLevel<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(true);
  w.Frame();
  EXPECT_EQ(villager.GetWorkerState(), EWorkerState::Busy);
  EXPECT_EQ(villager.GetCurrentTask(), task);
  EXPECT_EQ(villager.GetAnimationController().GetState(), EAIAnimationState::Working) << "it does not dance";
  EXPECT_FALSE(w.Part<WorkerView>(villager).IsInvisible());
  // The state could stay at Working while the picture is frozen, so the speed of each animator is
  // checked as well.
  for (Animation::Animator* animator : KindWorld::Animators(villager)) EXPECT_GT(animator->Speed(), 0);
  // Its work ends while the game stays paused.
  ASSERT_GT(w.RunUntil([&] {
              // The journal is searched in place and not taken, because this condition runs again
              // and again and must not empty it.
              const Journal& notes = w.Notes;
              return std::find(notes.begin(), notes.end(), "finished Bush_1 1") != notes.end();
            }, 300), 0);
}

}  // namespace
}  // namespace KindsTest
