// A walker composed in its own scope from a test template, walking the bare test level's authored
// waypoint graph in the headless level world: the queue, the seeker, the movement and the view
// together.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/IInjectable.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/Resolver.h"
#include "tests/rules/LevelWorld.h"
#include "tests/workers/AIFakes.h"
#include "tests/workers/WalkerGraph.h"
#include "tests/workers/WalkerPrefab.h"
#include "workers/AlignManager/AlignManager.h"
#include "workers/ai/AIController.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/worker/WorkerBindings.h"
#include "workers/worker/WorkerMovementController.h"
#include "workers/worker/WorkerView.h"
#include "tests/rules/TestLevels.h"

namespace WorkersTest {
namespace {

using Game::Entities::Workers::WorkerBindings;
using Game::Entities::Workers::WorkerMovementController;
using Game::Entities::Workers::WorkerView;

// The facade double on the template's root: hands out the scope's walking parts.
struct TestWalkerFacade final : Engine::Component, IAIFacade, Context::IInjectable {
  // The four pointers are borrowed from the scope and stay null until Construct has run. The
  // getters dereference them unchecked, so they may be called only after injection.
  Game::Entities::Workers::IAIMovementController* Movement = nullptr;
  Game::Entities::Workers::IAIViewController* View = nullptr;
  Game::Entities::Workers::IAIAnimationController* Animation = nullptr;
  Game::AI::AIController* Queue = nullptr;
  void Construct(DI::Resolver& r) override {
    Movement = &r.Resolve<Game::Entities::Workers::IAIMovementController>();
    View = &r.Resolve<Game::Entities::Workers::IAIViewController>();
    Animation = &r.Resolve<Game::Entities::Workers::IAIAnimationController>();
    Queue = &r.Resolve<Game::AI::AIController>();
  }
  Game::Entities::Workers::IAIMovementController& GetMovementController() override { return *Movement; }
  Game::Entities::Workers::IAIViewController& GetViewController() override { return *View; }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { return *Animation; }
};

// What a worker installer binds, with the doubles for the facade and the animation.
class TestWalkerInstaller final : public DI::Installer {
 public:
  explicit TestWalkerInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& c) override {
    Engine::GameObject& root = *_context.Owner;
    // The component already sits on the root, so that very instance is bound. The template must
    // list it, or there is nothing to dereference here.
    c.BindInterfacesAndSelfTo<TestWalkerFacade, IAIFacade>().FromInstance(*root.Get<TestWalkerFacade>());
    // A single instance, so the fake that the walking parts drive is the same one the tests read
    // through the facade.
    c.BindInterfacesAndSelfTo<FakeAnimation, Game::Entities::Workers::IAIAnimationController>().AsSingle();
    WorkerBindings::BindTaskFactories(c, _context.Engine.Time());
    WorkerBindings::BindWorkerView(c, root, {}, {});
    WorkerBindings::BindAIController(c);
    // The speed of 1.5 units a second is what the expected frame counts and the largest step per
    // frame in the tests rest on.
    WorkerBindings::BindWorkerMovementController(c, root, 1.5f, 0.2f, _context.Engine.Time());
  }

 private:
  // Held by reference, so the context has to outlive the installer.
  Context::InstallContext& _context;
};


struct WalkerInLevel : ::testing::Test {
  // Before the world, which must go first: the level's scope may hold it.
  std::optional<Game::Managers::AlignManager::AlignManager> sorter;
  RulesTest::LevelWorld world;
  // These three point into the world and stay null if SetUp returns early, which is why TearDown
  // checks the walker before destroying it.
  Engine::GameObject* walker = nullptr;
  TestWalkerFacade* facade = nullptr;
  DI::Container* scope = nullptr;

  void SetUp() override {
    auto& game = *world.Game;
    // Both names have to be registered before the template is instantiated, because it refers to
    // its facade and its installer by these strings.
    game.engine->Registry().Register<TestWalkerFacade>("TestWalkerFacade");
    game.installers.Register<TestWalkerInstaller>("TestWalkerInstaller");
    world.EnterGameplay(TestLevels::Bare);  // the bare test level, its graph without objects
    // A fatal failure inside EnterGameplay leaves only that function, so without this check SetUp
    // would go on without a level.
    if (HasFatalFailure()) return;
    // The depth sorter is the level's when its scene lists one; until then the walker brings its own.
    if (!world.Level().HasBinding<Game::Managers::AlignManager::AlignManager>())
      world.Level().Bind<Game::Managers::AlignManager::AlignManager>().FromInstance(sorter.emplace(*game.engine));
    const auto prefab = WorkerTest::WalkerPrefab("Walker", "TestWalkerInstaller", "TestWalkerFacade", "tests/workers/walker");
    // The walker starts exactly on the yard's waypoint, which fixes the length of the route whose
    // frames are counted later.
    walker = &game.engine->Builder().Instantiate(prefab, game.engine->GetWorld().FindByName("Level"),
                                                 WayPointNamed("WayPoint_Yard").GetGameObject().Position());
    facade = walker->Get<TestWalkerFacade>();
    scope = game.contexts->ContainerFor(*walker);
    ASSERT_NE(scope, nullptr);
    ASSERT_NE(scope, &world.Level()) << "the walker has a scope of its own";
  }
  void TearDown() override {
    if (walker) world.Game->engine->GetWorld().Destroy(*walker);
    // The order matters: the walker is destroyed while its world and the sorter still exist, one
    // more frame is played, and only then is the sorter disposed of.
    world.Step();
    if (sorter) sorter->Dispose();
  }
  WayPoint& WayPointNamed(const std::string& name) {
    auto* object = world.Game->engine->GetWorld().FindByName(name);
    // Throwing puts the missing name into the test's output, where a null would end in a crash at
    // the caller.
    if (!object || !object->Get<WayPoint>()) throw std::logic_error("the bare level has no waypoint " + name);
    return *object->Get<WayPoint>();
  }
  // Depth is left out: points at (0, 0, 5) and (3, 4, 0) are 5 apart.
  float PlaneDistance(Engine::Vec3 a, Engine::Vec3 b) { return (a.XY() - b.XY()).Length(); }
  void Walk(Engine::GameObject& target) {
    // The factory comes from the walker's own scope, so the task belongs to this walker. Pushing
    // it only queues the walk; the movement happens in the frames played afterwards.
    facade->Queue->PushTask(scope->Resolve<Game::AI::AIMoveToObjectTask::Factory>().Create(target, 0, true));
  }
};

TEST_F(WalkerInLevel, ItWalksTheAuthoredGraphOnScaledTimeAndItsDepthFollowsIt) {
  Engine::GameObject& bush = *world.Game->engine->GetWorld().FindByName("Bush_2");
  auto& view = *walker->GetInChildren<WorkerView>();
  Walk(bush);
  const Engine::Vec3 goal = WayPointNamed("WayPoint_Bush_2").GetGameObject().Position();
  // Yard, Road_1, Road_2, Bush_2: about 5.4 units at 1.5 units a second, frames of 1/30 s.
  int frames = 0;
  float furthest = 0;
  Engine::Vec3 last = walker->Position();
  // The limit of 300 frames makes a stuck walker fail the checks below instead of hanging the
  // test.
  while (facade->Queue->GetTaskCount() > 0 && frames < 300) {
    world.Step();
    ++frames;
    furthest = std::max(furthest, PlaneDistance(walker->Position(), last));
    last = walker->Position();
    // The view's depth is its height less 100, so at a y of 2.5 it lies at -97.5. It is checked in
    // each frame because the height changes along the road.
    EXPECT_NEAR(view.GetGameObject().Position().z, view.GetGameObject().Position().y - 100, 1e-4)
        << "frame " << frames;
  }
  EXPECT_EQ(facade->Queue->GetTaskCount(), 0) << "it arrived";
  EXPECT_LT(PlaneDistance(walker->Position(), goal), 0.2f);
  // 5.4 units at 1.5 units a second take 3.6 seconds, which is 108 frames. The two bounds leave
  // some room on either side of that.
  EXPECT_GT(frames, 90);
  EXPECT_LT(frames, 115);
  EXPECT_LE(furthest, 1.5f / 30 + 1e-4) << "never more than speed × frame time in a frame";
  // The cast holds only because the test installer binds FakeAnimation as the animation
  // controller.
  auto& animation = static_cast<FakeAnimation&>(*facade->Animation);
  EXPECT_EQ(animation.State, EAIAnimationState::Staying);
  EXPECT_EQ(facade->Movement->GetLatestWayPoint(), &WayPointNamed("WayPoint_Bush_2"));
}

TEST_F(WalkerInLevel, APauseInGameplayHoldsItWhereItStands) {
  Walk(*world.Game->engine->GetWorld().FindByName("Bush_2"));
  // Ten frames cover at most 0.5 of the 5.4 units, so the pause comes in the middle of the walk.
  world.Step(10);
  auto& pause = world.App<Game::Managers::GameManager::GamePauseManager>();
  pause.SetGamePaused(true);
  const Engine::Vec3 held = walker->Position();
  world.Step(30);
  // Compared exactly, because even a tiny step would be wrong. Unpaused, these 30 frames would be
  // a second of walking, up to 1.5 units.
  EXPECT_EQ(walker->Position(), held);
  EXPECT_EQ(facade->Queue->GetTaskCount(), 1);
  pause.SetGamePaused(false);
  world.Step();
  EXPECT_NE(walker->Position(), held);
}

TEST_F(WalkerInLevel, ItHandsItselfToTheWaypointItHeadsFor) {
  CountingTeleport road;
  WayPointNamed("WayPoint_Road_1").SetTeleport(&road);
  Walk(*world.Game->engine->GetWorld().FindByName("Bush_2"));
  // The walk is ordered in the first frame and taken up in the next.
  world.Step(2);
  EXPECT_EQ(road.Count, 1) << "as it leaves the yard it stood on, heading for Road_1";
  // The loop ends in the very frame of the second hand-over, so the distance below is measured at
  // the arrival, before the walker moves on.
  for (int i = 0; i < 200 && road.Count == 1; ++i) world.Step();
  EXPECT_EQ(road.Count, 2) << "and as it arrives there";
  EXPECT_LT(PlaneDistance(walker->Position(), WayPointNamed("WayPoint_Road_1").GetGameObject().Position()), 0.2f);
  // The double lives on this test's stack and the waypoint outlives it. TearDown still plays a
  // frame, so the pointer has to be cleared first.
  WayPointNamed("WayPoint_Road_1").SetTeleport(nullptr);
}

}  // namespace
}  // namespace WorkersTest
