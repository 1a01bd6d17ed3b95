/*
 * Drives a simulated pointer and compares the signals it sends, in order, with expected lists such
 * as Over:house, Down:house, Up:house. A Click sends nothing itself; the signals come when the
 * engine steps and the hook runs InputTick in the InputServices phase. Held clicks are timed over
 * frames of 0.125 s, and Take empties the journal, so a check sees just what came since the one
 * before.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/Input/InputProxy.h"
#include "frame/Input/TestInputManager.h"
#include "kernel/Async/AsyncManager.h"
#include "tests/frame/InputTestWorld.h"

using namespace InputTest;
using Game::Tests::Utils::TestInputManager;

namespace {

// The simulated pointer over the input test world, ticked in the input step like the touch manager.
class TestInputManagerTest : public ::testing::Test, public InputWorldBase {
 protected:
  TestInputManagerTest() {
    auto& async = World().Create("AsyncManager").Add<Game::Managers::AsyncManager::AsyncManager>();
    pointer = std::make_unique<TestInputManager>(*engine, Bus(), *mainCamera, async);
    pointer->Initialize();
    hook = engine->AddPhaseHook(Engine::FramePhase::InputServices, [this] { pointer->InputTick(); });
  }
  ~TestInputManagerTest() override {
    // The hook's lambda reads pointer through this, so it is taken off before any member is
    // destroyed.
    hook.Unsubscribe();
  }

  SignalJournal journal{Bus()};
  std::unique_ptr<TestInputManager> pointer;
  Engine::Subscription hook;
};

}  // namespace

TEST_F(TestInputManagerTest, AClickHoversOntoWhatIsUnderItThenPressesAndReleasesInOneStep) {
  Thing<TestBuilding>("house", {0, 0, 0});
  Thing<TestBuilding>("mill", {3, 0, 0});
  pointer->Click({0.2f, 0.1f, 0});
  EXPECT_TRUE(journal.Take().empty()) << "nothing before the next tick";
  Step();
  EXPECT_EQ(journal.Take(), (Entries{"Over:house", "Down:house", "Up:house"}));
  EXPECT_FALSE(pointer->IsPointerDown());
  EXPECT_EQ(pointer->GetPointerPosition(), (Engine::Vec3{0.2f, 0.1f, 0}));
  // Resting over the same object says nothing more.
  Step();
  EXPECT_TRUE(journal.Take().empty());
  // Moving on leaves the first object before the next is entered; empty ground has no target.
  pointer->Click({3, 0, 0});
  Step();
  EXPECT_EQ(journal.Take(), (Entries{"Out:house", "Over:mill", "Down:mill", "Up:mill"}));
  pointer->Click({10, 10, 0});
  Step();
  EXPECT_EQ(journal.Take(), (Entries{"Out:mill", "Down:-", "Up:-"}));
}

TEST_F(TestInputManagerTest, AHeldClickStaysDownForItsLengthOfFrameTime) {
  Thing<TestBuilding>("house", {0, 0, 0});
  pointer->Click(0.5f, {0, 0, 0});
  EXPECT_TRUE(pointer->IsPointerDown());
  Step();
  EXPECT_EQ(journal.Take(), (Entries{"Over:house", "Down:house"}));
  Step(2);  // 0.375 s of 0.5
  EXPECT_TRUE(pointer->IsPointerDown());
  EXPECT_TRUE(journal.Take().empty());
  // Two more frames bring the held time to 0.625 s, past the 0.5 asked for, and the release
  // follows.
  Step(2);
  EXPECT_FALSE(pointer->IsPointerDown());
  EXPECT_EQ(journal.Take(), (Entries{"Up:house"}));
}

TEST_F(TestInputManagerTest, AProxyStandsForItsTargetAndFiltersLimitWhatIsAllowed) {
  auto& house = Thing<TestBuilding>("house", {0, 0, 0});
  auto& porch = Thing("porch", {0, -2, 0});
  porch.Add<Game::Managers::InputManager::InputProxy>().Target = &house;
  // The door is not in the filter list itself; it is allowed because its parent, the house, is.
  auto& door = World().Create("door", &house);
  auto& mill = Thing<TestBuilding>("mill", {3, 0, 0});
  pointer->Click({0, -2, 0});
  Step();
  EXPECT_EQ(journal.Take(), (Entries{"Over:house", "Down:house", "Up:house"}));
  EXPECT_EQ(pointer->ActiveGameObject(), &house);

  EXPECT_TRUE(pointer->IsObjectAllowed(&mill));
  pointer->SetFilters({&house});
  EXPECT_TRUE(pointer->IsObjectAllowed(&house));
  EXPECT_TRUE(pointer->IsObjectAllowed(&door));
  EXPECT_FALSE(pointer->IsObjectAllowed(&mill));
  // An empty list lifts the limit rather than forbidding everything.
  pointer->SetFilters({});
  EXPECT_TRUE(pointer->IsObjectAllowed(&mill));
  EXPECT_FALSE(pointer->IsPointerOverUI());
}

TEST_F(TestInputManagerTest, AHeldClickOutlivingItsManagerEndsQuietly) {
  pointer->Click(0.25f, {0, 0, 0});
  Step();
  pointer.reset();
  // Has to come before the next step, since the hook would call InputTick through the emptied
  // pointer.
  hook.Unsubscribe();
  // The routine lets go of a pointer nobody reads any more.
  Step(4);
  // The 0.25 s have run out by now, yet no Up appears: with the manager gone, only the press from
  // the first step is on record.
  EXPECT_EQ(journal.Take(), (Entries{"Down:-"}));
}
