#include <gtest/gtest.h>

#include <memory>

#include "kernel/Async/AsyncManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

using Game::Managers::AsyncManager::AsyncManager;

// Counts its frames until stopped.
Engine::Routine CountFrames(std::shared_ptr<int> frames) {
  for (;;) {
    ++*frames;
    co_await Engine::NextFrame{};
  }
}

// A service that stops its routine and tries to start another when its object goes, as the level's
// services do when their scope is disposed.
struct StopsWhenDestroyed final : Engine::Component {
  AsyncManager* Async = nullptr;
  Engine::RoutineHandle Running;
  std::shared_ptr<int> Started = std::make_shared<int>(0);
  std::shared_ptr<Engine::RoutineHandle> StartedHandle = std::make_shared<Engine::RoutineHandle>();
  std::shared_ptr<bool> Done = std::make_shared<bool>(false);
  void OnDestroyed() override {
    Async->StopRoutine(Running);
    *StartedHandle = Async->StartRoutine(CountFrames(Started));
    *Done = true;
  }
};

std::unique_ptr<Engine::Engine> HeadlessEngine() {
  Engine::EngineConfig config;
  config.Clock = std::make_unique<Engine::FakeClock>(0.1);
  return std::make_unique<Engine::Engine>(std::move(config));
}

// The world lets go of its routines before it frees its objects: a service stopping or starting one
// from its own destruction then finds nothing to stop and starts nothing.
TEST(AsyncManager, StoppingOrStartingARoutineWhileTheWorldIsTornDownDoesNothing) {
  auto engine = HeadlessEngine();
  Engine::GameObject& host = engine->GetWorld().Create("AsyncManager");
  auto& async = host.Add<AsyncManager>();
  auto frames = std::make_shared<int>(0);
  Engine::GameObject& serviceObject = engine->GetWorld().Create("Service", &host);
  auto& service = serviceObject.Add<StopsWhenDestroyed>();
  service.Async = &async;
  service.Running = async.StartRoutine(CountFrames(frames));
  engine->StepFrame();
  engine->StepFrame();
  EXPECT_GT(*frames, 1);
  const auto done = service.Done;
  const auto started = service.Started;
  const auto startedHandle = service.StartedHandle;

  engine.reset();
  EXPECT_TRUE(*done);
  EXPECT_EQ(*started, 0);
  EXPECT_FALSE(*startedHandle);
}

// Switching the manager's object off stops the routines it hosts, but not its knowledge of the
// world: afterwards routines start and stop as before.
TEST(AsyncManager, RoutinesStillStartAndStopAfterItsObjectWasSwitchedOffAndOn) {
  auto engine = HeadlessEngine();
  Engine::GameObject& host = engine->GetWorld().Create("AsyncManager");
  auto& async = host.Add<AsyncManager>();
  host.SetActive(false);
  host.SetActive(true);
  auto frames = std::make_shared<int>(0);
  const Engine::RoutineHandle handle = async.StartRoutine(CountFrames(frames));
  EXPECT_EQ(*frames, 1) << "its first step runs at once";
  engine->StepFrame();
  EXPECT_EQ(*frames, 2);
  async.StopRoutine(handle);
  engine->StepFrame();
  engine->StepFrame();
  EXPECT_EQ(*frames, 2);
  EXPECT_FALSE(engine->Routines().IsRunning(handle));
}

}  // namespace
