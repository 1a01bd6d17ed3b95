// The level's registry of interactable objects: order, no duplicates, the droppable flag and its
// one signal, the live list, the installer's declarations.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "tests/frame/InteractableTargetStub.h"
#include "tests/rules/LevelWorld.h"
#include "workers/InteractableManager/InteractableManager.h"
#include "workers/InteractableManager/InteractableManagerInstaller.h"
#include "workers/InteractableManager/Signals/DroppableTargetCreatedSignal.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"

namespace {

using Game::Entities::Interactable::IDroppableTarget;
using Game::Entities::Interactable::IInteractableTarget;
using Game::Entities::Interactable::Signals::FrozenStateChangedSignal;
using Game::Entities::Interactable::Signals::InteractableCreatedSignal;
using Game::Entities::Interactable::Signals::InteractableDestroyedSignal;
using Game::Entities::Worker::Signals::DroppableTargetCreatedSignal;
using Game::Managers::InteractableManager::IInteractableManager;
using Game::Managers::InteractableManager::InteractableManager;
using Game::Managers::InteractableManager::InteractableManagerInstaller;
using Game::Managers::InteractableManager::InteractableTargetsWalk;

// Lives on the test's stack with no engine object behind it. The registry needs just its address,
// and GetSceneObject throws so that a use of the engine object would show up.
struct Target : FrameTest::InteractableTargetStub {
  bool IsInteractable() const override { return true; }
  bool IsAvailable() const override { return true; }
  Engine::GameObject& GetSceneObject() override { throw std::logic_error("this target has no engine object"); }
};
struct Droppable final : Target, IDroppableTarget {
  bool IsDroppableState() const override { return true; }
};

// The registry in a scope of its own, as the level's installer binds it.
class InteractableManagerTest : public ::testing::Test {
 protected:
  InteractableManagerTest() {
    DI::SignalBusInstaller::Install(scope);
    InteractableManagerInstaller().InstallBindings(scope);
    scope.Initialize();
    bus = &scope.Resolve<DI::SignalBus>();
    registry = &scope.Resolve<InteractableManager>();
    // Counts the announcements and checks that the signal carries no object: it says that a
    // droppable target exists, not which one.
    dropped = bus->Subscribe<DroppableTargetCreatedSignal>([this](const DroppableTargetCreatedSignal& s) {
      ++droppableSignals;
      EXPECT_EQ(s.InteractableTarget, nullptr);
    });
  }
  // The subscription goes first, while the bus it belongs to is still alive in the scope.
  ~InteractableManagerTest() override {
    dropped.Unsubscribe();
    scope.Dispose();
  }
  // Create and Destroy go through the bus rather than the registry, so the tests also cover its
  // subscriptions.
  void Create(IInteractableTarget& target) { bus->Fire(InteractableCreatedSignal{&target}); }
  void Destroy(IInteractableTarget& target) { bus->Fire(InteractableDestroyedSignal{&target}); }
  // Returns a copy, so a list taken earlier does not change with later signals.
  std::vector<IInteractableTarget*> List() const { return registry->GetInteractableTargets(); }

  // Owns the bus and the registry; the two pointers below are borrowed from it and are good until
  // Dispose.
  DI::Container scope;
  DI::SignalBus* bus = nullptr;
  InteractableManager* registry = nullptr;
  DI::Subscription dropped;
  int droppableSignals = 0;
};

TEST_F(InteractableManagerTest, KeepsObjectsInTheOrderTheyCameIntoBeingOnceEach) {
  Target a, b, c;
  Create(a);
  Create(b);
  // A repeated creation is ignored and a keeps its first place: the list is a, b, c, not a, b, a,
  // c.
  Create(a);
  Create(c);
  EXPECT_EQ(List(), (std::vector<IInteractableTarget*>{&a, &b, &c}));
  Destroy(b);
  EXPECT_EQ(List(), (std::vector<IInteractableTarget*>{&a, &c}));
  Target never;
  // Removing an object that never entered, or one that has already left, changes nothing.
  Destroy(never);
  Destroy(b);
  EXPECT_EQ(List(), (std::vector<IInteractableTarget*>{&a, &c}));
  // Back after leaving: it is new again, at the end.
  Create(b);
  EXPECT_EQ(List(), (std::vector<IInteractableTarget*>{&a, &c, &b}));
  // The interface answers the registry's own list, not a copy.
  EXPECT_EQ(&scope.Resolve<IInteractableManager>().GetInteractableTargets(), &registry->GetInteractableTargets());
}

TEST_F(InteractableManagerTest, TheFirstDroppableObjectIsAnnouncedOnceForTheLevel) {
  Target plain;
  Droppable first, second;
  Create(plain);
  EXPECT_FALSE(registry->IsDroppableTargets());
  EXPECT_EQ(droppableSignals, 0);
  Create(first);
  EXPECT_TRUE(registry->IsDroppableTargets());
  EXPECT_EQ(droppableSignals, 1);
  Create(first);
  // No droppable object is registered after this, yet the arrival of second and the return of
  // first leave the count at 1: the signal marks the first one of the level, not each time the
  // registry gains one.
  Destroy(first);
  Create(second);
  Create(first);
  EXPECT_TRUE(registry->IsDroppableTargets()) << "never reset";
  EXPECT_EQ(droppableSignals, 1);
}

TEST_F(InteractableManagerTest, StopsListeningWhenDisposed) {
  Target a;
  // The bus outlives the registry's subscriptions here, so the signal is still fired but no longer
  // reaches the list.
  registry->Dispose();
  Create(a);
  EXPECT_TRUE(List().empty());
}

TEST_F(InteractableManagerTest, InstallerDeclaresTheRegistrySignals) {
  EXPECT_TRUE(bus->IsDeclared<InteractableDestroyedSignal>());
  EXPECT_TRUE(bus->IsDeclared<InteractableCreatedSignal>());
  EXPECT_TRUE(bus->IsDeclared<FrozenStateChangedSignal>());
  EXPECT_TRUE(bus->IsDeclared<DroppableTargetCreatedSignal>());
  FrozenStateChangedSignal frozen;
  EXPECT_EQ(frozen.Point, nullptr);
  EXPECT_FALSE(frozen.Flag);
}

#ifndef NDEBUG
using InteractableManagerDeathTest = InteractableManagerTest;

TEST_F(InteractableManagerDeathTest, ARegistrationDuringAWalkOfTheLiveListStops) {
  // The threadsafe style starts the test program afresh for each death check and runs this test
  // again up to that statement, instead of going on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Target a, b;
  Create(a);
  // Adding to a vector inside a range-for over it can invalidate the loop's iterators, so the
  // registry stops the process while a walk is open. The statement runs in a child process, and
  // the parent's registry still holds a alone.
  EXPECT_DEATH(
      {
        const InteractableTargetsWalk walk(*registry);
        for (IInteractableTarget* target : walk.Targets())
          if (target == &a) Create(b);
      },
      "registered during a walk");
  EXPECT_DEATH(
      {
        const InteractableTargetsWalk walk(*registry);
        for (IInteractableTarget* target : walk.Targets()) Destroy(*target);
      },
      "left the registry during a walk");
  // After the walk, both are fine.
  {
    // The braces end the walk before the changes below, which would otherwise stop the process.
    // The size is 1 because the Create and Destroy calls above took place in child processes.
    const InteractableTargetsWalk walk(*registry);
    EXPECT_EQ(walk.Targets().size(), 1u);
  }
  Create(b);
  Destroy(a);
  EXPECT_EQ(List(), (std::vector<IInteractableTarget*>{&b}));
}
#endif

// The level scene binds the registry: the objects of a level enter it, and its signals are
// declared by its installer alone.
TEST(InteractableManagerInstallerTest, TheLevelSceneBindsTheRegistryAndItsSignals) {
  RulesTest::LevelWorld world;
  // A fatal assertion returns only from the function it is in, so a failure inside the world's
  // constructor or EnterGameplay has to be looked for here before the level is used.
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& registry = world.InLevel<InteractableManager>();
  EXPECT_EQ(&world.InLevel<IInteractableManager>(), &registry);
  auto& bus = world.InLevel<DI::SignalBus>();
  EXPECT_TRUE(bus.IsDeclared<FrozenStateChangedSignal>());
  EXPECT_TRUE(bus.IsDeclared<DroppableTargetCreatedSignal>());
  Target house;
  bus.Fire(InteractableCreatedSignal{&house});
  // Checks the end of the list rather than its whole content, since the level's own objects may be
  // in it too.
  EXPECT_EQ(registry.GetInteractableTargets().back(), &house);
  // The house is declared after the world and so is destroyed before it; without this signal the
  // registry would be left with a dangling pointer while the level shuts down.
  bus.Fire(InteractableDestroyedSignal{&house});
}

}  // namespace
