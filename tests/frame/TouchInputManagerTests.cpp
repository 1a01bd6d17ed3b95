/*
 * Plays scripted finger touches into the touch input manager and checks, frame by frame, which
 * signals reach the bus. A press fires PreDown, with or without a target, later frames fire
 * PreMoved, and the release depends on the time held: a short touch on an object ends as PreUp,
 * Down, Up, while one held for more than half a second has fired Over and ends with Out. Filters,
 * toggles, delays, blocking panels and game state changes then alter what can be targeted or
 * whether touches are read at all. Frames last 0.125 s, so four make exactly the half second.
 */
#include <gtest/gtest.h>

#include "frame/Input/InputProxy.h"
#include "frame/Input/Signals/InputDelaySignal.h"
#include "frame/Input/Signals/InputFilterSignal.h"
#include "frame/Input/Signals/InputToggleSignal.h"
#include "frame/Input/Signals/InputUIBlockedSignal.h"
#include "frame/Input/Signals/InputUIUnblockedSignal.h"
#include "frame/Input/TouchInputManager.h"
#include "kernel/GameManager/GameState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/frame/InputTestWorld.h"

using namespace InputTest;
using Game::Managers::GameManager::GameState;
using Game::Managers::InputManager::InputManagerSettings;
using Game::Managers::InputManager::TouchInputManager;

namespace {

class TouchInputManagerTest : public ::testing::Test, public InputWorldBase {
 protected:
  TouchInputManagerTest() { Make({}); }
  ~TouchInputManagerTest() override { Drop(); }

  // A fresh manager with these settings.
  void Make(InputManagerSettings s) {
    Drop();
    settings = s;
    manager = std::make_unique<TouchInputManager>(*engine, Bus(), settings, *mainCamera, Picks, nullptr);
    manager->Initialize();
    hook = engine->AddPhaseHook(Engine::FramePhase::InputServices, [this] { manager->InputTick(); });
  }
  // Undoes Make: the hook goes first because its lambda calls through manager, then the manager is
  // disposed of and freed. With no manager it does nothing, so the first Make and the destructor
  // can call it freely.
  void Drop() {
    if (!manager) return;
    hook.Unsubscribe();
    manager->Dispose();
    manager.reset();
  }
  // One frame with one touch of finger 0.
  Entries Frame(TouchPhase phase, Vec2 at) {
    Touch(0, phase, at);
    Step();
    return journal.Take();
  }

  InputManagerSettings settings;
  std::unique_ptr<TouchInputManager> manager;
  Engine::Subscription hook;
  SignalJournal journal{Bus()};
};

}  // namespace

// --- The four sequences of one finger, frame by frame ---

TEST_F(TouchInputManagerTest, TapOnAnObject) {
  // Down and Up are held back until the release, since until then the touch could still become a
  // long press. Four frames are 0.5 s, not more than the limit, so no Over comes.
  Thing<TestBuilding>("house", {0, 0, 0});
  EXPECT_EQ(Frame(TouchPhase::Began, {0.1f, 0.1f}), (Entries{"PreDown:house"}));
  EXPECT_EQ(Frame(TouchPhase::Moved, {0.2f, 0.1f}), (Entries{"PreMoved:house"}));
  EXPECT_EQ(Frame(TouchPhase::Stationary, {0.2f, 0.1f}), (Entries{"PreMoved:house"}));
  EXPECT_EQ(Frame(TouchPhase::Ended, {0.2f, 0.1f}), (Entries{"PreUp:house", "Down:house", "Up:house"}));
  EXPECT_EQ(Frame(TouchPhase::Began, {5, 5}), (Entries{"PreDown:-"}));  // the finger's record was reset
}

// Over comes in the fifth frame, at 0.625 s, and only once. From then on the touch is no tap, so
// its release gives Out in place of Down and Up.
TEST_F(TouchInputManagerTest, LongPressGivesOverOnceAfterHalfASecondAndEndsWithOut) {
  Thing<TestBuilding>("house", {0, 0, 0});
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:house"}));  // 0.125 s held
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:house"}));
  // 0.5 s exactly is not yet more than half a second.
  EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:house", "Over:house"}));
  EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:house"}));
  EXPECT_EQ(Frame(TouchPhase::Ended, {0, 0}), (Entries{"PreUp:house", "Out:house"}));
}

TEST_F(TouchInputManagerTest, DraggedWorkerIsLockedAtItsOverAndMovesWithTheFinger) {
  Thing<TestWorker>("worker", {0, 0, 0});
  Thing<TestBuilding>("house", {3, 0, 0});
  Frame(TouchPhase::Began, {0, 0});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:worker"}));
  EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:worker", "Over:worker"}));
  // Locked: moving over the house keeps the worker, and every frame also fires Moved.
  EXPECT_EQ(Frame(TouchPhase::Moved, {3, 0}), (Entries{"PreMoved:worker", "Moved:worker"}));
  // Clears the positions gathered so far, so the two checked below belong to the next frame alone:
  // first PreMoved, then Moved.
  journal.TakePositions();
  Touch(0, TouchPhase::Moved, {1.5f, 0});
  Step();
  journal.Take();
  auto positions = journal.TakePositions();
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions[1].x, 1.5f, 1e-4f);
  EXPECT_EQ(Frame(TouchPhase::Ended, {3, 0}), (Entries{"PreUp:worker", "Out:worker"}));
}

TEST_F(TouchInputManagerTest, PressOnEmptyGroundCarriesTheWorldPointAndTheReleaseFiresNothing) {
  Thing<TestBuilding>("house", {5, 0, 0});
  Touch(0, TouchPhase::Began, {-2, 1.5f});
  Step();
  EXPECT_EQ(journal.Take(), (Entries{"PreDown:-"}));
  auto at = journal.TakePositions();
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0].x, -2, 1e-4f);
  EXPECT_NEAR(at[0].y, 1.5f, 1e-4f);
  EXPECT_EQ(Frame(TouchPhase::Moved, {-1, 1}), (Entries{"PreMoved:-"}));
  EXPECT_EQ(Frame(TouchPhase::Ended, {-1, 1}), (Entries{}));
}

// --- Picking order ---

TEST_F(TouchInputManagerTest, WorkerInFrontOfABuildingIsTargetedAndTappedWithoutARepick) {
  Thing<TestBuilding>("house", {0, 0, 0}, {3, 3});
  Thing<TestWorker>("worker", {0, 0, 1});  // behind, still first: workers come first on a press
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:worker"}));
  EXPECT_EQ(Frame(TouchPhase::Ended, {0, 0}), (Entries{"PreUp:worker", "Down:worker", "Up:worker"}));
}

// Press and tap can have different targets: the press takes the well, but at release the place is
// picked again and the house gets Down and Up.
TEST_F(TouchInputManagerTest, DroppableIsPressedButTheTapGoesToTheBuildingUnderIt) {
  Thing<TestBuilding>("house", {0, 0, 0}, {3, 3});
  Thing<TestDroppable>("well", {0, 0, 0});
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:well"}));
  EXPECT_EQ(Frame(TouchPhase::Ended, {0, 0}), (Entries{"PreUp:well", "Down:house", "Up:house"}));
}

// With no direct hit the order of preference turns round: the press favours the building and the
// pick at release the worker. Both centres are 0.9 away, so it is the near edge of an object that
// must fall within the radius.
TEST_F(TouchInputManagerTest, CircleFallbackRunsTheOtherWayRound) {
  Thing<TestBuilding>("house", {0.9f, 0, 0});
  Thing<TestWorker>("worker", {-0.9f, 0, 0});
  // Nothing under the point itself; both lie within the 0.5 radius.
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:house"}));
  EXPECT_EQ(Frame(TouchPhase::Ended, {0, 0}), (Entries{"PreUp:house", "Down:worker", "Up:worker"}));
}

TEST_F(TouchInputManagerTest, WithoutARadiusAPressBesideAnObjectTargetsNothing) {
  // The leading 0 is the search radius, so only objects right under the point can be hit.
  Make({0, 2});
  Thing<TestBuilding>("house", {0.9f, 0, 0});
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:-"}));
}

// Lower z is nearer here: workerB at -3 beats workerA at 3. Between buildings, first and second
// tie at 1 and the one created earlier wins. Repeated rounds catch an order that changes from one
// pick to the next.
TEST_F(TouchInputManagerTest, EqualRanksPickTheNearestThenTheFirstMadeEveryTime) {
  Thing<TestBuilding>("far", {0, 0, 2});
  Thing<TestBuilding>("first", {0, 0, 1});
  Thing<TestBuilding>("second", {0, 0, 1});
  Thing<TestWorker>("workerA", {0, 0, 3});
  Thing<TestWorker>("workerB", {0, 0, -3});
  for (int round = 0; round < 3; ++round) {
    // Workers first on the press: the nearer worker; the re-pick at release: the nearest building.
    EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:workerB"}));
    EXPECT_EQ(Frame(TouchPhase::Ended, {0, 0}), (Entries{"PreUp:workerB", "Down:workerB", "Up:workerB"}));
  }
  World().FindByName("workerA")->SetActive(false);
  World().FindByName("workerB")->SetActive(false);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:first"}));
    EXPECT_EQ(Frame(TouchPhase::Ended, {0, 0}), (Entries{"PreUp:first", "Down:first", "Up:first"}));
  }
}

// Being nearest does not help the decoration, as it has nothing pickable on it. The door is hit,
// yet the signal names the house its proxy points to, four units away.
TEST_F(TouchInputManagerTest, OnlyPickableObjectsCountAndAProxyHandsOnItsTarget) {
  Thing<>("decoration", {0, 0, -5});  // a collider on nothing pickable
  auto& house = Thing<TestBuilding>("house", {4, 0, 0});
  auto& door = Thing<TestBuilding>("door", {0, 0, 0});
  door.Add<Game::Managers::InputManager::InputProxy>().Target = &house;
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:house"}));
}

TEST_F(TouchInputManagerTest, PointerOverTheInterfacePicksNothing) {
  Thing<TestBuilding>("house", {0, 0, 0});
  auto& canvas = World().Create("Canvas");
  canvas.Add<UI::RectTransform>();
  canvas.Add<UI::Canvas>();
  auto& panel = World().Create("Panel", &canvas);
  // Anchors from {0, 0} to {1, 1} stretch the panel over the whole canvas, so it covers the spot
  // where the house is pressed.
  panel.Add<UI::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel.Add<UI::Image>();
  Step();
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:-"}));
  Touch(0, TouchPhase::Stationary, {0, 0});
  Step();
  EXPECT_TRUE(manager->IsPointerOverUI());
}

// Without the event system picking gives no target even over a house, and IsPointerOverUI answers
// false rather than failing.
TEST_F(TouchInputManagerTest, WithoutAnEventSystemNothingIsEverTargeted) {
  World().Destroy(*World().FindByName("EventSystem"));
  Step();
  Thing<TestBuilding>("house", {0, 0, 0});
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:-"}));
  EXPECT_FALSE(manager->IsPointerOverUI());
}

// --- Sliding ---

TEST_F(TouchInputManagerTest, SlidingFromALongPressedBuildingOntoAWorkerPicksTheWorkerUp) {
  Thing<TestBuilding>("house", {0, 0, 0});
  Thing<TestWorker>("worker", {3, 0, 0});
  Frame(TouchPhase::Began, {0, 0});
  // Five frames in all, 0.625 s, so the house has had its Over and now owes an Out.
  for (int i = 0; i < 4; ++i) Frame(TouchPhase::Stationary, {0, 0});
  // Onto the worker: Out for the house, the worker taken at once with no Over of its own.
  EXPECT_EQ(Frame(TouchPhase::Moved, {3, 0}), (Entries{"Out:house", "PreMoved:worker", "Moved:worker"}));
  EXPECT_EQ(Frame(TouchPhase::Moved, {6, 0}), (Entries{"PreMoved:worker", "Moved:worker"}));
  EXPECT_EQ(Frame(TouchPhase::Ended, {6, 0}), (Entries{"PreUp:worker", "Out:worker"}));
}

// No Over was fired, so losing the house gives no Out, and the later release has nothing to
// report.
TEST_F(TouchInputManagerTest, SlidingOffAnObjectBeforeTheLongPressLosesIt) {
  Thing<TestBuilding>("house", {0, 0, 0});
  Frame(TouchPhase::Began, {0, 0});
  EXPECT_EQ(Frame(TouchPhase::Moved, {4, 0}), (Entries{"PreMoved:-"}));
  EXPECT_EQ(Frame(TouchPhase::Ended, {4, 0}), (Entries{}));
}

// --- Filters, toggle, delay, blockers ---

TEST_F(TouchInputManagerTest, FilterAllowsOnlyItsObjectsAndTheirChildren) {
  // The chimney passes the filter as a child of the house though it is not listed. A null object
  // is refused while a filter is set and allowed again once an empty one clears it.
  auto& house = Thing<TestBuilding>("house", {0, 0, 0});
  Thing<TestBuilding>("other", {3, 0, 0});
  Thing<TestBuilding>("chimney", {0, 3, 0}, {1, 1}, &house);
  Bus().Fire(Signals::InputFilterSignal{{&house}});
  EXPECT_EQ(Frame(TouchPhase::Began, {3, 0}), (Entries{"PreDown:-"}));
  Frame(TouchPhase::Ended, {3, 0});
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 3}), (Entries{"PreDown:chimney"}));
  Frame(TouchPhase::Ended, {0, 3});
  EXPECT_FALSE(manager->IsObjectAllowed(nullptr));
  Bus().Fire(Signals::InputFilterSignal{});
  EXPECT_TRUE(manager->IsObjectAllowed(nullptr));
  EXPECT_EQ(Frame(TouchPhase::Began, {3, 0}), (Entries{"PreDown:other"}));
}

TEST_F(TouchInputManagerTest, WithAFilterSlidingOffKeepsTheTarget) {
  auto& house = Thing<TestBuilding>("house", {0, 0, 0});
  manager->SetFilters({&house});
  Frame(TouchPhase::Began, {0, 0});
  // None is not allowed under a filter, so the target stays.
  EXPECT_EQ(Frame(TouchPhase::Moved, {4, 0}), (Entries{"PreMoved:house"}));
}

// True in the signal switches targets off, not on; a press is still reported, only without a
// target.
TEST_F(TouchInputManagerTest, ToggleSwitchesEveryObjectOffUntilToggledBack) {
  Thing<TestBuilding>("house", {0, 0, 0});
  Bus().Fire(Signals::InputToggleSignal{true});
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:-"}));
  EXPECT_EQ(Frame(TouchPhase::Ended, {0, 0}), (Entries{}));
  Bus().Fire(Signals::InputToggleSignal{false});
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:house"}));
}

TEST_F(TouchInputManagerTest, DelayIgnoresTouchesAndStopsTheLongPressClock) {
  Thing<TestBuilding>("house", {0, 0, 0});
  Frame(TouchPhase::Began, {0, 0});  // 0.125 s
  Bus().Fire(Signals::InputDelaySignal{0.5f});
  // Four frames use up the 0.5 s delay; their touches are dropped and add nothing to the time
  // held.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{})) << i;
  EXPECT_FLOAT_EQ(manager->Delay(), 0);
  // The clock went on from 0.125 s: two more frames to 0.375, then 0.5 (not more), then over.
  EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:house"}));
  EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:house"}));
  EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:house"}));
  EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:house", "Over:house"}));
}

TEST_F(TouchInputManagerTest, BlockingPanelFreezesInputAndHidesThePointer) {
  Thing<TestBuilding>("house", {0, 0, 0});
  TestBlocker blocker;
  Frame(TouchPhase::Began, {0, 0});
  Bus().Fire(Signals::InputUIBlockedSignal{&blocker});
  // Registering the same blocker twice must count as one, or the single unblock further down would
  // leave input frozen.
  Bus().Fire(Signals::InputUIBlockedSignal{&blocker});  // once only
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{}));
  Touch(0, TouchPhase::Stationary, {0, 0});
  Step();
  EXPECT_FALSE(manager->IsPointerDown());
  Bus().Fire(Signals::InputUIUnblockedSignal{&blocker});
  // No frame runs between the unblock and this check, so the answer must come from the touch that
  // is still down.
  EXPECT_TRUE(manager->IsPointerDown());
  // The clock stood still: 0.125 s before, so three frames to 0.5 and the fourth goes over.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:house"}));
  EXPECT_EQ(Frame(TouchPhase::Stationary, {0, 0}), (Entries{"PreMoved:house", "Over:house"}));
}

TEST_F(TouchInputManagerTest, LeavingGameplayDropsBlockersAndFingers) {
  Thing<TestBuilding>("house", {0, 0, 0});
  TestBlocker blocker;
  Frame(TouchPhase::Began, {0, 0});
  Bus().Fire(Signals::InputUIBlockedSignal{&blocker});
  // Gameplay is left with a finger down and a panel blocking; the finger's record must go, or its
  // release could still report the house.
  ChangeState(GameState::Gameplay, GameState::Victory);
  EXPECT_EQ(manager->FindTouchState(0), nullptr);
  // The release finds a fresh record with no target.
  EXPECT_EQ(Frame(TouchPhase::Ended, {0, 0}), (Entries{}));
}

TEST_F(TouchInputManagerTest, EnteringTheMenuDropsFingersButKeepsBlockers) {
  TestBlocker blocker;
  Frame(TouchPhase::Began, {0, 0});
  Bus().Fire(Signals::InputUIBlockedSignal{&blocker});
  ChangeState(GameState::Map, GameState::Menu);
  EXPECT_EQ(manager->FindTouchState(0), nullptr);
  // The blocker outlives the change, so even a new press stays silent.
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{}));
}

// --- Several fingers ---

TEST_F(TouchInputManagerTest, OfTwoTouchesBeginningInOneFrameOnlyTheFirstIsHandled) {
  Thing<TestBuilding>("left", {-3, 0, 0});
  Thing<TestBuilding>("right", {3, 0, 0});
  Touch(0, TouchPhase::Began, {-3, 0});
  Touch(1, TouchPhase::Began, {3, 0});
  Step();
  EXPECT_EQ(journal.Take(), (Entries{"PreDown:left"}));
  // A handled press ends the frame's loop over touches, so finger 1 has no record and its Began
  // has to be sent again below.
  EXPECT_EQ(manager->FindTouchState(1), nullptr);
  // A move does not stop the loop: the second finger's press is handled behind it.
  Touch(0, TouchPhase::Stationary, {-3, 0});
  Touch(1, TouchPhase::Began, {3, 0});
  Step();
  EXPECT_EQ(journal.Take(), (Entries{"PreMoved:left", "PreDown:right"}));
}

TEST_F(TouchInputManagerTest, ListenerThatEndsTheLevelOnATapLeavesNothingDangling) {
  Thing<TestBuilding>("house", {0, 0, 0});
  // Changes state in the middle of the release handling, between Down and Up. The finger's record
  // is dropped, yet Up must still name the house.
  auto leave = Bus().Subscribe<Signals::InputDownSignal>([this] { ChangeState(GameState::Gameplay, GameState::Map); });
  Frame(TouchPhase::Began, {0, 0});
  EXPECT_EQ(Frame(TouchPhase::Ended, {0, 0}), (Entries{"PreUp:house", "Down:house", "Up:house"}));
  EXPECT_EQ(manager->FindTouchState(0), nullptr);
}

// --- What callers ask ---

TEST_F(TouchInputManagerTest, PointerPositionAndDownFollowTheFirstTouch) {
  // Before any touch the position is a marker, with x at the lowest finite float, so it can't be
  // mistaken for a real point.
  EXPECT_EQ(manager->GetPointerPosition(), Game::Managers::InputManager::IInputManager::NoPointer);
  EXPECT_FLOAT_EQ(manager->GetPointerPosition().x, -3.4028235e38f);
  EXPECT_FALSE(manager->IsPointerDown());
  Touch(0, TouchPhase::Began, {1, 2});
  Step();
  EXPECT_TRUE(manager->IsPointerDown());
  auto at = manager->GetPointerPosition();
  EXPECT_NEAR(at.x, 1, 1e-4f);
  EXPECT_NEAR(at.y, 2, 1e-4f);
  EXPECT_EQ(at.z, 0);
  Touch(0, TouchPhase::Ended, {1, 2});
  Step();
  EXPECT_FALSE(manager->IsPointerDown());
  EXPECT_FALSE(manager->IsGamepadAttached());
}

TEST_F(TouchInputManagerTest, AnUnknownPhaseIsRefusedLoudly) {
  // 7 matches no known phase. The failure shows up as a logged frame error, and the step itself
  // returns to the test.
  Touch(0, static_cast<TouchPhase>(7), {0, 0});
  Step();
  EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "Frame step 4 failed: Unknown touch phase"));
}

TEST_F(TouchInputManagerTest, ACancelWithoutAPressFiresNothing) {
  Thing<TestBuilding>("house", {0, 0, 0});
  // A press the platform cancelled within its own frame arrives as a lone Canceled.
  EXPECT_EQ(Frame(TouchPhase::Canceled, {0, 0}), (Entries{}));
  EXPECT_EQ(Frame(TouchPhase::Began, {0, 0}), (Entries{"PreDown:house"}));
  // After a press, Canceled is handled as a release: a short one still ends as a full tap.
  EXPECT_EQ(Frame(TouchPhase::Canceled, {0, 0}), (Entries{"PreUp:house", "Down:house", "Up:house"}));
}
