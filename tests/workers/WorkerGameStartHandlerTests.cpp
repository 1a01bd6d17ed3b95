#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/core/GameObject.h"
#include "tests/workers/HandledWorkers.h"

namespace TasksTest {
namespace {

using Game::Entities::Workers::EAIAnimationState;
using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::GameStateChangedSignal;
using Handlers::WorkerGameStartHandler;

// Level 0 waiting behind its briefing, with the worker made there.
struct WorkerGameStartHandlerTest : ::testing::Test {
  HandledWorld world{TaskWorld::Stage::PreGameplay};

  bool Registered(HandledWorker& worker) {
    const auto all = world.Registry().GetAllWorkers();
    return std::count(all.begin(), all.end(), &worker) == 1;
  }
  int PathChanges(const Journal& journal) { return static_cast<int>(std::count(journal.begin(), journal.end(), "path changed")); }
  void Play() { world.world.StartGameplay(); }
};

TEST_F(WorkerGameStartHandlerTest, AWorkerCutOffFromItsHouseJoinsTheRegistryOnlyOnceAPathIsOpen) {
  if (HasFatalFailure()) return;
  world.Home();
  // The only way from the house to the road beyond passes the rock.
  auto& rock = world.Target("Rock", "Road_1");
  auto& worker = world.Make("Ann", "Road_2");
  Play();
  EXPECT_FALSE(Registered(worker));
  // Another change that leaves the rock where it is changes nothing.
  world.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  EXPECT_FALSE(Registered(worker));
  world.Graph().ToggleSceneObjectAttachment(world.Point("Road_1"), rock.GetGameObject(), false);
  EXPECT_TRUE(Registered(worker));
  // Registered for good: later path changes never register it again.
  world.Graph().ToggleSceneObjectAttachment(world.Point("Road_1"), rock.GetGameObject(), true);
  world.Graph().ToggleSceneObjectAttachment(world.Point("Road_1"), rock.GetGameObject(), false);
  EXPECT_TRUE(Registered(worker));
}

TEST_F(WorkerGameStartHandlerTest, OnlyTheBriefingAndThePlayStartItAndWithoutAHouseItJoinsAtOnce) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Road_2");
  for (GameState other : {GameState::LevelLoading, GameState::Victory, GameState::GameOver, GameState::Map})
    world.Bus().Fire(GameStateChangedSignal{other, GameState::PreGameplay});
  EXPECT_FALSE(Registered(worker));
  world.Take();
  // The briefing registers it (no house of its type: nothing to wait for) without a wave.
  world.Bus().Fire(GameStateChangedSignal{GameState::PreGameplay, GameState::LevelLoading});
  EXPECT_TRUE(Registered(worker));
  EXPECT_EQ(PathChanges(world.Take()), 0);
  EXPECT_EQ(worker.Animation().GetState(), EAIAnimationState::Staying);
  // The play does not register it a second time.
  Play();
  EXPECT_TRUE(Registered(worker));
}

TEST_F(WorkerGameStartHandlerTest, AWorkerItsHouseRegisteredAlreadyIsNotListedTwiceAtTheStart) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Road_2");
  world.Registry().RegisterWorker(worker);
  Play();
  EXPECT_TRUE(Registered(worker));
}

TEST_F(WorkerGameStartHandlerTest, ThePlayMakesEveryWorkerWaveAndFiresOnePathChangePerWorker) {
  if (HasFatalFailure()) return;
  world.Home();
  auto& ann = world.Make("Ann", "Yard");
  auto& ben = world.Make("Ben", "Road_2");
  world.Frame();
  world.Take();
  Play();
  EXPECT_EQ(PathChanges(world.Take()), 2);
  for (HandledWorker* worker : {&ann, &ben}) {
    EXPECT_TRUE(Registered(*worker));
    EXPECT_EQ(worker->Animation().GetState(), EAIAnimationState::Welcome);
    // The greeting plays on the animators.
    world.Frame();
    for (auto* animator : HandledWorld::Animators(*worker)) EXPECT_EQ(animator->CurrentStateName(), "greet");
  }
}

}  // namespace
}  // namespace TasksTest
