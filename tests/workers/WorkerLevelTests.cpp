/*
 * Plays levels frame by frame with workers made from the level's template and follows them from an
 * order to their return home. A test pushes a task or calls the worker directly, runs frames until
 * a condition holds, and then compares worker states, the journal, the house's notes and the
 * resource stock. The setup order matters: the house comes first, then its workers, then the start
 * of play, after which the workers join the registry. The last test repeats the work cycle on a
 * shipped level with its real bush.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/FXDropResourcesManager/FXDropResourcesManager.h"
#include "effects/FXFloatingResourcesManager/FXFloatingResourcesManager.h"
#include "kernel/FXDropResourcesManager/IFXDropResourcesManager.h"
#include "kernel/FXFloatingResourcesManager/IFXFloatingResourcesManager.h"
#include "frame/Audio/AudioManager.h"
#include "frame/Audio/PlayableAudio.h"
#include "frame/GameManager/GamePauseManager.h"
#include "platform/audio/AudioClip.h"
#include "kernel/GameManager/IGameManager.h"
#include "objects/Interactable/StateController.h"
#include "tests/rules/LevelWorld.h"
#include "kernel/Workers/IAIMovementController.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "platform/animation/Animator.h"
#include "tests/workers/WorkerLevelWorld.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerView.h"

namespace WorkerLevelTest {
namespace {

using Game::Entities::Enums::EResourceType;
using Game::Managers::GameManager::GameState;

// Lines of `notes` that start with `prefix`, in order.
Journal Starting(const Journal& notes, const std::string& prefix) {
  Journal out;
  // Searching backwards from position 0 can match only at the very start of the line, so this is a
  // prefix test.
  for (const auto& line : notes)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

TEST(WorkerLevel, AWorkerFromTheLevelsTemplateWorksAnObjectAndCarriesItsYieldHome) {
  // Starts before play, so that the worker can be housed before the test itself starts the
  // gameplay.
  WorkerLevelWorld w(TasksTest::TaskWorld::Stage::PreGameplay);
  auto& house = w.House();
  WorkerFacade& worker = w.HomeWorker(house);
  EXPECT_EQ(worker.GetWorkerState(), EWorkerState::InBuilding);
  EXPECT_EQ(worker.WorkerProviderBuilding(), &house);
  // It joins the registry once the level plays and its way home is open.
  w.Frame(3);
  w.world.StartGameplay();
  // RunUntil returns more than zero when the condition came true within the given number of
  // frames, which is why the waits are compared with 0.
  ASSERT_GT(w.RunUntil([&] { return w.IsRegistered(worker); }, 60), 0) << "the worker never joined the registry";

  auto& bush = w.Target<YieldingTarget>("Bush_1", "Bush_1");
  // The stock is read before the work, so the check at the end is on the gain and not on what the
  // level starts with.
  const int food = w.Stock().GetResourceCount(EResourceType::Food);
  w.Take();
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  // The task manager's tick gives it the order: it leaves the house and walks.
  ASSERT_GT(w.RunUntil([&] { return worker.GetWorkerState() == EWorkerState::Busy; }, 10), 0);
  EXPECT_EQ(Starting(house.Notes, "exit"), (Journal{"exit Worker(Clone)"}));
  EXPECT_FALSE(w.Part<Game::Entities::Workers::WorkerView>(worker).IsInvisible());
  // It works the bush, carries the food home and goes in.
  ASSERT_GT(w.RunUntil([&] { return worker.GetWorkerState() == EWorkerState::InBuilding; }, 900), 0)
      << "the worker never came home";
  const Journal notes = w.Take();
  const Journal onBush = Starting(notes, "started Bush_1");
  EXPECT_EQ(onBush.size(), 1u);
  const auto finished = std::find(notes.begin(), notes.end(), "finished Bush_1 1");
  // Fatal, because the order checks below compare positions and mean nothing if the note was not
  // found.
  ASSERT_NE(finished, notes.end());
  const auto started = std::find(notes.begin(), notes.end(), "started Bush_1");
  EXPECT_LT(started, finished);
  // Each impact of the playing work clip reached the bush while it was worked, with its text.
  const Journal impacts = Starting(notes, "processed Bush_1");
  // Checked on its own, since the loop after it would pass without looking at anything if there
  // were no impacts.
  EXPECT_FALSE(impacts.empty());
  for (const auto& line : impacts) EXPECT_EQ(line, "processed Bush_1 hit");
  // Goes through the full journal again, because the filtered copy has lost the positions: each
  // impact must lie strictly between the start and the finish.
  for (auto it = notes.begin(); it != notes.end(); ++it)
    if (it->rfind("processed", 0) == 0) {
      EXPECT_GT(it, started);
      EXPECT_LT(it, finished);
    }
  // One finished bush adds 3 food to the stock.
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), food + 3);
  // A cast to a reference throws if the level's manager is of another class, so the flights are
  // read from the real one.
  auto& drops = dynamic_cast<Game::FX::FXDropResourcesManager&>(w.world.InLevel<Game::FX::IFXDropResourcesManager>());
  ASSERT_FALSE(drops.Flights().empty());
  EXPECT_EQ(drops.Flights().back().Resources.front().ResourceCount, 3);
  // The house keeps its own notes, which the Take above does not clear. The first entry is from
  // the setup and the second from the return with the food.
  EXPECT_EQ(Starting(house.Notes, "enter"), (Journal{"enter Worker(Clone)", "enter Worker(Clone)"}));
  EXPECT_TRUE(w.Part<Game::Entities::Workers::WorkerView>(worker).IsInvisible());
}

// Level 0 in play with a house, its workers in the registry and a bush to work on.
struct PlayingLevel {
  // Has to be declared before the house, because members are initialised in order and the house is
  // made by this world.
  WorkerLevelWorld w{TasksTest::TaskWorld::Stage::PreGameplay};
  FakeHouse& house = w.House();

  // Makes the workers, starts the play and waits up to 60 frames for the registry to list them
  // all. It starts the gameplay itself, so a test calls it once, and the workers come back in the
  // order they were made.
  std::vector<WorkerFacade*> Workers(int count) {
    std::vector<WorkerFacade*> out;
    for (int i = 0; i < count; ++i) out.push_back(&w.HomeWorker(house));
    w.Frame();
    w.world.StartGameplay();
    w.RunUntil([&] { return static_cast<int>(w.Registry().GetAllWorkers().size()) == count; }, 60);
    return out;
  }
};

TEST(WorkerLevel, TwoWorkersOnOneObjectOnlyThePrimaryDrivesItAndBothComeHome) {
  PlayingLevel level;
  auto& w = level.w;
  const auto workers = level.Workers(2);
  ASSERT_EQ(w.Registry().GetAllWorkers().size(), 2u);
  auto& bush = w.Target<YieldingTarget>("Bush_1", "Bush_1");
  // With a count of 2, a single order on the bush occupies both workers, as the wait below
  // requires.
  bush.Count = 2;
  const int food = w.Stock().GetResourceCount(EResourceType::Food);
  w.Take();
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  ASSERT_GT(w.RunUntil([&] { return workers[0]->GetWorkerState() == EWorkerState::Busy &&
                                    workers[1]->GetWorkerState() == EWorkerState::Busy; }, 10), 0);
  ASSERT_GT(w.RunUntil([&] { return workers[0]->IsWorkerInBuilding() && workers[1]->IsWorkerInBuilding(); }, 1200), 0)
      << "both come home";
  const Journal notes = w.Take();
  // Two workers arrive, but the bush is started and finished once, so the second does not start it
  // over.
  EXPECT_EQ(Starting(notes, "started Bush_1").size(), 1u);
  EXPECT_EQ(Starting(notes, "finished Bush_1").size(), 1u);
  // Only the primary carries the yield.
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), food + 3);
}

TEST(WorkerLevel, GoToSpawnPointFreesTheWorkerAtOnceAndAgainOnArrival) {
  PlayingLevel level;
  auto& w = level.w;
  auto& worker = *level.Workers(1).front();
  int freed = 0;
  // The comparison adds 1 for this worker and 0 for another one, so only its own signals are
  // counted.
  auto subscription = w.Bus().Subscribe<Game::Managers::WorkerManager::Signals::WorkerFreeSignal>(
      [&](const auto& s) { freed += s.Worker == &worker; });
  worker.WorkerExit();
  const Engine::Vec3 yard = w.Point("Yard").GetGameObject().Position();
  worker.GoToSpawnPoint(yard);
  // No frame has run since the call, so the first signal is fired within GoToSpawnPoint itself,
  // while the worker has yet to walk.
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(worker.GetWorkerState(), EWorkerState::Free);
  ASSERT_GT(w.RunUntil([&] { return freed == 2; }, 300), 0);
  // Arrival is measured in the plane only and need not be exact: less than a quarter of a unit is
  // enough.
  EXPECT_LT((worker.GetGameObject().Position().XY() - yard.XY()).Length(), 0.25f);
  // The house is still its home, and it is still seen.
  EXPECT_EQ(worker.WorkerProviderBuilding(), &level.house);
  EXPECT_FALSE(w.Part<Game::Entities::Workers::WorkerView>(worker).IsInvisible());
}

TEST(WorkerLevel, GameOverSendsAWorkingWorkerHome) {
  PlayingLevel level;
  auto& w = level.w;
  auto& worker = *level.Workers(1).front();
  auto& bush = w.Target<YieldingTarget>("Bush_1", "Bush_1");
  // Long enough that the work is still going on when the game over comes.
  bush.Balance.InteractionTime = 30;
  const int food = w.Stock().GetResourceCount(EResourceType::Food);
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  ASSERT_GT(w.RunUntil([&] { return worker.GetAnimationController().GetState() ==
                                    Game::Entities::Workers::EAIAnimationState::Working; }, 600), 0);
  w.world.Game->Manager().ChangeState(GameState::GameOver);
  // The task is dropped during the state change, before another frame runs; only the walk home
  // takes time.
  EXPECT_EQ(worker.GetCurrentTask(), nullptr);
  ASSERT_GT(w.RunUntil([&] { return worker.IsWorkerInBuilding(); }, 600), 0) << "it walks home";
  // Work that was broken off brings no food.
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), food);
}

TEST(WorkerLevel, APauseFreezesTheWorkersAnimators) {
  PlayingLevel level;
  auto& w = level.w;
  auto& worker = *level.Workers(1).front();
  worker.WorkerExit();
  const auto animators = worker.GetGameObject().GetAllInChildren<Animation::Animator>(true);
  ASSERT_EQ(animators.size(), 3u);
  auto& pause = w.world.InLevel<Game::Managers::GameManager::GamePauseManager>();
  pause.SetGamePaused(true);
  // The animators are read only after a frame has run with the new pause state, and the same holds
  // after the pause ends.
  w.Frame();
  for (auto* animator : animators) EXPECT_EQ(animator->Speed(), 0);
  pause.SetGamePaused(false);
  w.Frame();
  for (auto* animator : animators) EXPECT_GT(animator->Speed(), 0);
}

TEST(WorkerLevel, TheAccelerationSpellSpeedsUpWalkingAndWorkAndItsEndPutsThemBack) {
  using Game::Managers::SpellManager::ESpellType;
  namespace SpellSignals = Game::Managers::SpellManager::Signals;
  PlayingLevel level;
  auto& w = level.w;
  auto& worker = *level.Workers(1).front();
  worker.WorkerExit();
  // The distance it walks in a frame towards the far bush (the middle of nine, so that a turn at a
  // waypoint does not count).
  const auto stride = [&] {
    // Returns the median of nine frame distances. After sorting, index 4 has four values below it
    // and four above, so a single short step at a corner cannot change the result.
    std::vector<float> steps;
    for (int i = 0; i < 9; ++i) {
      const Engine::Vec3 from = worker.GetGameObject().Position();
      w.Frame();
      steps.push_back((worker.GetGameObject().Position().XY() - from.XY()).Length());
    }
    std::sort(steps.begin(), steps.end());
    return steps[4];
  };
  worker.GoToSpawnPoint(w.Point("Bush_2").GetGameObject().Position());
  // One frame goes by before the first measurement, so that the walk is under way.
  w.Frame();
  const float plain = stride();
  ASSERT_GT(plain, 0);

  w.Bus().Fire(SpellSignals::SpellStartedSignal{ESpellType::Acceleration, 1.5f});
  // The stride is allowed to be off by one percent of the plain one, since the positions are sums
  // of floats.
  EXPECT_NEAR(stride(), plain * 1.5f, plain * 0.01f);
  // The spell counts twice in the work speed; the authored speed stays what it is.
  EXPECT_FLOAT_EQ(worker.GetInteractMultiplier(), 2.25f);
  EXPECT_FLOAT_EQ(worker.GetSpeed(), 1.6f);

  w.Bus().Fire(SpellSignals::SpellStopedSignal{ESpellType::Acceleration});
  EXPECT_NEAR(stride(), plain, plain * 0.01f);
  // Back at exactly 1, so nothing of the 2.25 remains once the spell has stopped.
  EXPECT_FLOAT_EQ(worker.GetInteractMultiplier(), 1);
}

// The shipped worker names its footsteps: they loop while it walks and stop when it arrives.
TEST(WorkerLevel, FootstepsPlayWhileTheWorkerWalks) {
  PlayingLevel level;
  auto& w = level.w;
  auto& worker = *level.Workers(1).front();
  worker.WorkerExit();
  auto& audio = w.world.App<Game::Managers::AudioManager::AudioManager>();
  const auto footsteps = [&] {
    int playing = 0;
    // Counts the playing clips with "oving" in their name; leaving out the first letter lets both
    // Moving and moving match.
    for (const auto& playable : audio.CurrentPlayables())
      if (playable && playable->Clip() && playable->Clip()->Name().find("oving") != std::string::npos) ++playing;
    return playing;
  };
  worker.GoToSpawnPoint(w.Point("Bush_2").GetGameObject().Position());
  w.Frame(3);
  EXPECT_EQ(footsteps(), 1);
  // The result of the wait is not used, as the check on the next line fails if the steps are still
  // playing.
  w.RunUntil([&] { return footsteps() == 0; });
  EXPECT_EQ(footsteps(), 0) << "the steps end with the walk";
}

TEST(WorkerLevel, AScaredWorkerCallsItsOrderOffAndFleesIntoItsHouse) {
  PlayingLevel level;
  auto& w = level.w;
  auto& worker = *level.Workers(1).front();
  auto& bush = w.Target<YieldingTarget>("Bush_1", "Bush_1");
  const int food = w.Stock().GetResourceCount(EResourceType::Food);
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  ASSERT_GT(w.RunUntil([&] { return worker.GetWorkerState() == EWorkerState::Busy; }, 10), 0);
  // Lets the worker get under way but not reach the bush; the journal check below confirms that no
  // work started.
  w.Frame(15);  // on its way
  worker.Scary();
  ASSERT_GT(w.RunUntil([&] { return worker.IsWorkerInBuilding(); }, 600), 0) << "it flees home";
  w.Frame(2);
  EXPECT_EQ(w.Tasks().GetTaskForTarget(bush), nullptr) << "no order is left on the bush";
  // The journal was not emptied earlier in this test, so this covers everything since the setup.
  EXPECT_EQ(Starting(w.Take(), "started Bush_1"), Journal{});
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), food);
}

TEST(WorkerLevel, AWorkerCutOffFromItsHouseIsTeleportedHome) {
  PlayingLevel level;
  auto& w = level.w;
  auto& worker = *level.Workers(1).front();
  worker.WorkerExit();
  worker.GoToSpawnPoint(w.Point("Bush_2").GetGameObject().Position());
  // Waits until the worker has passed Road_2, so that Road_1, which is blocked next, lies between
  // it and its house.
  ASSERT_GT(w.RunUntil([&] { return worker.GetMovementController().GetLatestWayPoint() == &w.Point("Road_2"); }, 300), 0);
  EXPECT_FALSE(worker.IsWorkerBlocked());
  // A rock falls on the road behind it.
  auto& rock = w.world.Game->engine->GetWorld().Create("Rock");
  rock.SetPosition(w.Point("Road_1").GetGameObject().Position());
  // Placing the rock does not go through the graph; attaching it to the waypoint does. The worker
  // must report itself blocked right after, without a frame in between.
  w.Graph().ToggleSceneObjectAttachment(w.Point("Road_1"), rock, true);
  EXPECT_TRUE(worker.IsWorkerBlocked());
  ASSERT_GT(w.RunUntil([&] { return worker.IsWorkerInBuilding(); }, 600), 0) << "it is teleported home";
  // One entry is from the setup and one from the teleport, so arriving this way also goes through
  // the house's entrance.
  EXPECT_EQ(Starting(level.house.Notes, "enter").size(), 2u);
}

TEST(WorkerLevel, TheExitSequenceOfAWonLevelBringsTheWorkerOutDancingThroughAPause) {
  PlayingLevel level;
  auto& w = level.w;
  auto& worker = *level.Workers(1).front();
  ASSERT_TRUE(worker.IsWorkerInBuilding());
  worker.StartExitSequence(nullptr);
  w.Frame();
  // The worker counts as busy during the sequence although it has no task, and it is visible again
  // after one frame.
  EXPECT_EQ(worker.GetWorkerState(), EWorkerState::Busy);
  EXPECT_FALSE(w.Part<Game::Entities::Workers::WorkerView>(worker).IsInvisible());
  EXPECT_EQ(worker.GetAnimationController().GetState(), Game::Entities::Workers::EAIAnimationState::Dancing);
  // The dance goes on while the game is paused.
  w.world.InLevel<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(true);
  w.Frame();
  // Unlike a worker in normal play, whose animators stop at speed 0 under a pause, a dancing one
  // keeps moving.
  for (auto* animator : worker.GetGameObject().GetAllInChildren<Animation::Animator>(true))
    EXPECT_GT(animator->Speed(), 0);
}

// Level 3 as shipped: its bush is a real object with its states, its balance and its own scope.
TEST(WorkerLevel, OnLevelThreeAWorkerWorksTheRealBushAndItsFoodReachesTheStock) {
  RulesTest::LevelWorld world;
  world.EnterLevel(3);
  // A fatal failure inside EnterLevel returns only from that function, so it has to be caught here
  // before the level is used.
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  auto& engineWorld = world.Game->engine->GetWorld();
  // Puts the fake house on the level's own House object and makes it known to the building
  // manager, so the worker has a home of its type in the shipped scene.
  auto& house = engineWorld.FindByName("House")->Add<FakeHouse>(EWorkerType::Worker);
  world.InLevel<Game::Managers::BuildingManager::BuildingManager>().RegisterBuilding(house);
  auto& registry = world.InLevel<Game::Managers::WorkerManager::WorkerManager>();
  auto* worker = dynamic_cast<WorkerFacade*>(registry.CreateWorker(EWorkerType::Worker));
  ASSERT_NE(worker, nullptr);
  // Does by hand what the other tests get from their world: the worker is placed at the house,
  // registered with it and sent inside, all before play starts.
  worker->GetGameObject().SetPosition(house.GetGameObject().Position());
  house.RegisteredWorker(*worker);
  house.WorkerEnter(*worker);
  world.StartGameplay();
  // Steps before it asks, so at least one frame runs even if the condition already holds, and
  // gives up after the limit.
  const auto runUntil = [&](const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      world.Step();
      if (done()) return true;
    }
    return false;
  };
  ASSERT_TRUE(runUntil([&] { return registry.GetAllWorkers().size() == 1; }, 60));

  auto* bush = engineWorld.FindByName("Bush")->Get<Game::Entities::Interactable::StateController>();
  ASSERT_NE(bush, nullptr);
  auto& stock = world.InLevel<Game::Managers::ResourceManager::ResourceManager>();
  const int food = stock.GetResourceCount(EResourceType::Food);
  auto& tasks = world.InLevel<Game::Managers::TaskManager::TaskManager>();
  ASSERT_TRUE(tasks.TryPushTask(*bush, false));
  ASSERT_TRUE(runUntil([&] { return worker->GetWorkerState() == EWorkerState::Busy; }, 10));
  ASSERT_TRUE(runUntil([&] { return worker->IsWorkerInBuilding(); }, 1200)) << "the worker never came home";
  EXPECT_EQ(stock.GetResourceCount(EResourceType::Food), food + 3);
  // The finished order is gone from the task manager, so the bush is not left reserved.
  EXPECT_EQ(tasks.GetTaskForTarget(*bush), nullptr);
  // Goes through the whole log, from entering the level to the return home, and shows the text of
  // an error if there is one.
  for (const auto& entry : world.Game->Log->Entries()) EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
}

}  // namespace
}  // namespace WorkerLevelTest
