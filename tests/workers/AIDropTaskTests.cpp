// The release of a dragged worker: which object it lands on, the drop task, the flight back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/Cameras/MainCamera.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/InputManagerSettings.h"
#include "frame/Input/InputProxy.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsQuery.h"
#include "platform/ui/EventSystem.h"
#include "tests/workers/StepWorkerFakes.h"
#include "tests/workers/TaskWorld.h"
#include "workers/ai/AIDropTask.h"

namespace WorkersTest {
namespace {

using namespace Game::AI;
using Lines = std::vector<std::string>;

// A pointer where the test puts it.
class PointerAt final : public Game::Managers::InputManager::IInputManager {
 public:
  Engine::Vec3 Pointer;
  bool OverUI = false;
  bool IsPointerDown() const override { return false; }
  Engine::Vec3 GetPointerPosition() const override { return Pointer; }
  bool IsObjectAllowed(const Engine::GameObject*) const override { return true; }
  bool IsPointerOverUI() const override { return OverUI; }
  void SetFilters(std::vector<Engine::Handle<Engine::GameObject>>) override {}
};

// A small round object that takes dragged workers (or, not droppable now, refuses them).
class OpenPit final : public Engine::Component, public Game::Entities::Interactable::IDroppableTarget {
 public:
  bool Open = true;
  bool IsDroppableState() const override { return Open; }
};

// --- The search, over colliders in a bare world ---------------------------------------------------

struct DropSearchFixture : ::testing::Test {
  Engine::Engine engine;
  Journal journal;
  Physics2D::PhysicsQuery physics{engine.GetWorld()};

  // A droppable object with a small collider at `distance` from the touch at the origin, in the
  // direction `degrees`; made in hit order.
  Engine::GameObject& DroppableAt(const std::string& name, float distance, float degrees = 90) {
    auto& object = engine.GetWorld().Create(name);
    const double radians = degrees * 3.14159265358979 / 180;
    object.SetPosition({static_cast<float>(distance * std::cos(radians)), static_cast<float>(distance * std::sin(radians)), 0});
    object.Add<OpenPit>();
    object.Add<Physics2D::CircleCollider2D>().SetRadius(0.1f);
    return object;
  }
  std::string Found() {
    Engine::GameObject* found = AIDropTask::FindDropTarget(physics, {0, 0}, {0, 0}, 2);
    return found ? found->Name() : "none";
  }
};

using AIDropTaskSearchTests = DropSearchFixture;

// Distances compare in hundredths: 1.234 and 1.236 are level (−0.2 → 0), so the one hit first stays
// whichever it is; 1.20 and 1.30 are not, so the nearer wins from either side; 0.4 of a hundredth
// nearer is level, 0.6 is nearer.
TEST_F(AIDropTaskSearchTests, TheNearerWinsOnlyByAtLeastHalfAHundredth) {
  struct Case {
    float First, Later;
    const char* Expected;
  };
  const Case cases[] = {
      {1.236f, 1.234f, "first"}, {1.234f, 1.236f, "first"}, {1.30f, 1.20f, "later"},
      {1.20f, 1.30f, "first"},   {1.0f, 0.996f, "first"},   {1.0f, 0.994f, "later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.First << " then " << c.Later);
    auto& first = DroppableAt("first", c.First, 80);
    auto& later = DroppableAt("later", c.Later, 100);
    EXPECT_EQ(Found(), c.Expected);
    engine.GetWorld().DestroyImmediate(first);
    engine.GetWorld().DestroyImmediate(later);
  }
}

// Three objects at 1.000, 1.004 and 0.998 all level in pairs, yet the scan picks one answer: the
// first hit, since no later one beats the best by a rounded hundredth.
TEST_F(AIDropTaskSearchTests, AChainOfNearTiesKeepsTheFirstHit) {
  DroppableAt("a", 1.000f, 0);
  DroppableAt("b", 1.004f, 120);
  DroppableAt("c", 0.998f, 240);
  EXPECT_EQ(Found(), "a");
}

// A worker under the circle never takes a drop, even the nearest; a proxy collider stands for its
// target, however far that is; an object not droppable now and one without the contract are skipped.
TEST_F(AIDropTaskSearchTests, WorkersAreIgnoredAndProxiesStandForTheirTarget) {
  auto& workerObject = DroppableAt("worker", 0.1f);
  workerObject.Add<StepWorker>(journal);
  auto& closed = DroppableAt("closed", 0.2f);
  closed.Get<OpenPit>()->Open = false;
  auto& plain = engine.GetWorld().Create("plain");
  plain.Add<Physics2D::CircleCollider2D>();
  EXPECT_EQ(Found(), "none");

  auto& far = engine.GetWorld().Create("far");
  far.SetPosition({30, 0, 0});
  far.Add<OpenPit>();
  auto& proxy = engine.GetWorld().Create("far's tap area");
  proxy.SetPosition({1.5f, 0, 0});
  proxy.Add<Physics2D::CircleCollider2D>();
  proxy.Add<Game::Managers::InputManager::InputProxy>().Target = &far;
  EXPECT_EQ(Found(), "far");

  DroppableAt("near", 1.0f);
  EXPECT_EQ(Found(), "near") << "the proxy's target is measured where it stands, 30 units off";
}

// --- The step, in level 0 over the real task manager ----------------------------------------------

struct DropFixture : ::testing::Test {
  TasksTest::TaskWorld level{TasksTest::TaskWorld::Stage::Gameplay};
  Journal journal;
  PointerAt input;
  std::unique_ptr<DI::Container> scope;
  Engine::GameObject* workerObject = nullptr;
  StepWorker* worker = nullptr;
  Physics2D::CircleCollider2D* collider = nullptr;
  TasksTest::TestDroppable* pit = nullptr;
  int dropped = 0;
  DI::Subscription droppedSubscription;

  void SetUp() override {
    ASSERT_FALSE(HasFatalFailure());
    scope = level.world.Level().CreateChild();
    scope->Bind<Game::Managers::InputManager::IInputManager>().FromInstance(input);
    AIDropTask::BindFactory(*scope, Engine());
    level.Home();
    pit = &level.Target<TasksTest::TestDroppable>("Pit", "Road_1");
    pit->GetGameObject().Add<Physics2D::CircleCollider2D>();
    workerObject = &Engine().GetWorld().Create("Digger");
    workerObject->SetPosition({1, 3, -2});
    worker = &workerObject->Add<StepWorker>(journal);
    collider = &workerObject->Add<Physics2D::CircleCollider2D>();
    worker->Collider = collider;
    droppedSubscription = level.Bus().Subscribe<Game::Managers::InputManager::Signals::WorkerDropedSignal>(
        [this] { ++dropped; });
    level.Take();
  }
  Engine::Engine& Engine() { return *level.world.Game->engine; }
  std::unique_ptr<AIDropTask> Drop(Engine::Vec2 lastPosition) {
    return scope->Resolve<AIDropTask::Factory>().Create(lastPosition);
  }
  bool Created() {
    const auto notes = level.Take();
    return std::find(notes.begin(), notes.end(), "created Pit") != notes.end();
  }
  // Ticks the step until it is done (at most `limit` ticks); the number of ticks it took.
  int TickUntilDone(AIDropTask& step, int limit = 1000) {
    for (int i = 1; i <= limit; ++i)
      if (step.Tick(*worker)) return i;
    return -1;
  }
};

using AIDropTaskTests = DropFixture;

// Released over the pit (the worker's own collider under the finger too): the pit's drop task is
// pushed and given this worker, the step ends at once and the worker can no longer be picked.
TEST_F(AIDropTaskTests, OverADroppableObjectPushesTheDropTaskAndDisablesTheCollider) {
  workerObject->SetPosition(pit->GetGameObject().Position() + Engine::Vec3{0.2f, 0, 0});
  input.Pointer = pit->GetGameObject().Position();
  auto step = Drop({1, 3});
  EXPECT_FLOAT_EQ(step->LastTime(), 0.1f);
  step->Start(*worker);
  EXPECT_EQ(dropped, 1);
  EXPECT_TRUE(Created());
  EXPECT_EQ(journal.Take(), (Lines{"Digger.RunTask"}));
  EXPECT_TRUE(step->Tick(*worker));
  step->Stop(*worker);
  EXPECT_FALSE(collider->Enabled());
}

// No drop (empty ground, the pointer over the interface, no event system, a refused drop): no task,
// and the worker flies back to where it was picked up at 20 units a second, keeping its depth.
TEST_F(AIDropTaskTests, WithoutADropTheWorkerFliesBackAtTwentyUnitsASecond) {
  struct Case {
    const char* Name;
    std::function<void()> Arrange;
  };
  const Engine::Vec3 overPit = pit->GetGameObject().Position();
  const Case cases[] = {
      {"empty ground", [&] { input.Pointer = {-0.5f, 4, 0}; }},
      {"no finger down", [&] { input.Pointer = Game::Managers::InputManager::IInputManager::NoPointer; }},
      {"over the interface",
       [&] {
         input.Pointer = overPit;
         input.OverUI = true;
       }},
      {"a worker of another type",
       [&] {
         input.Pointer = overPit;
         worker->Type = EWorkerType::Villager;
       }},
      // Last: the event system stays off.
      {"no event system", [&] {
         input.Pointer = overPit;
         for (auto* system : Engine().GetWorld().FindAll<UI::EventSystem>()) system->SetEnabled(false);
       }}};
  const float dt = Engine().Time().DeltaTime();
  ASSERT_GT(dt, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    input.OverUI = false;
    worker->Type = EWorkerType::Worker;
    c.Arrange();
    workerObject->SetPosition({1, 3, -2});
    collider->SetEnabled(true);
    auto step = Drop({-3, 3});
    step->Start(*worker);
    EXPECT_FALSE(Created());
    EXPECT_TRUE(journal.Take().empty());
    ASSERT_FALSE(step->Tick(*worker));
    EXPECT_NEAR(workerObject->Position().x, 1 - 20 * dt, 1e-4);
    EXPECT_EQ(workerObject->Position().y, 3);
    const int ticks = TickUntilDone(*step);
    EXPECT_NEAR(ticks, std::ceil(4 / (20 * dt)) - 1, 1);
    EXPECT_EQ(workerObject->Position(), (Engine::Vec3{-3, 3, -2}));
    step->Stop(*worker);
    EXPECT_TRUE(collider->Enabled());
  }
}

}  // namespace
}  // namespace WorkersTest
