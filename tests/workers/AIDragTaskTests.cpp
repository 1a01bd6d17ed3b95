// The player's drag of a worker.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/Input/IInputManager.h"
#include "frame/Input/Signals/InputPreMovedSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "tests/workers/StepWorkerFakes.h"
#include "workers/ai/AIDragTask.h"

namespace WorkersTest {
namespace {

using namespace Game::AI;
using Game::Components::EVirtualLayer;
namespace InputSignals = Game::Managers::InputManager::Signals;
using Lines = std::vector<std::string>;

// A pointer where the test puts it.
class PointerAt final : public Game::Managers::InputManager::IInputManager {
 public:
  Engine::Vec3 Pointer;
  bool OverUI = false;
  bool IsPointerDown() const override { return true; }
  Engine::Vec3 GetPointerPosition() const override { return Pointer; }
  bool IsObjectAllowed(const Engine::GameObject*) const override { return true; }
  bool IsPointerOverUI() const override { return OverUI; }
  void SetFilters(std::vector<Engine::Handle<Engine::GameObject>>) override {}
};

struct DragFixture : ::testing::Test, StepWorld {
  PointerAt input;
  std::vector<IAIFacade*> dragged;
  DI::Subscription draggedSubscription;

  DragFixture() {
    bus.DeclareSignal<InputSignals::InputPreMovedSignal>();
    bus.DeclareSignal<InputSignals::InputPreUpSignal>();
    bus.DeclareSignal<InputSignals::WorkerDragedSignal>();
    scope.Bind<Game::Managers::InputManager::IInputManager>().FromInstance(input);
    AIDragTask::BindFactory(scope);
    draggedSubscription = bus.Subscribe<InputSignals::WorkerDragedSignal>(
        [this](const InputSignals::WorkerDragedSignal& s) { dragged.push_back(s.Facade); });
    worker.Sorted = &workerObject.Add<SortedView>();
    worker.Sorted->Layer = EVirtualLayer::Layer3;
  }
  void MoveFinger(Engine::Vec2 to) { bus.Fire(InputSignals::InputPreMovedSignal{{}, to}); }
};

using AIDragTaskTests = DragFixture;

// Picked up a unit right of the finger, the worker dances on the top layer and keeps that offset at
// first; each frame the offset loses a fifth until it is within a hundredth, then it stays.
TEST_F(AIDragTaskTests, FollowsTheFingerWithAShrinkingGrabOffset) {
  workerObject.SetPosition({2, 1, -5});
  input.Pointer = {1, 1, 0};
  queue.PushTask(scope.Resolve<AIDragTask::Factory>().Create(worker));
  queue.Tick();
  EXPECT_EQ(Take(""), (Lines{"animation.Dancing", "view.Show"}));
  EXPECT_EQ(dragged, (std::vector<IAIFacade*>{&worker}));
  EXPECT_EQ(worker.Sorted->Layer, EVirtualLayer::Layer10);

  MoveFinger({4, 4});
  EXPECT_NEAR(workerObject.Position().x, 4.8f, 1e-5) << "the first tick already shrank the offset";
  EXPECT_NEAR(workerObject.Position().y, 4, 1e-5);
  EXPECT_EQ(workerObject.Position().z, -5);

  // 0.8^20 ≈ 0.0115 still shrinks; 0.8^21 ≈ 0.0092 does not.
  Frames(40);
  MoveFinger({4, 4});
  EXPECT_NEAR(workerObject.Position().x, 4 + std::pow(0.8, 21), 1e-5);
  EXPECT_EQ(queue.GetTaskCount(), 1);
}

// Started while the input manager reads no finger (its far-left answer) there is no grab offset:
// the worker is not thrown off to the far left, stays where it was picked up, and follows a finger
// only once one moves it; the lift ends the drag as usual.
TEST_F(AIDragTaskTests, StartedWithNoFingerDownTheWorkerStaysWhereItWasPickedUp) {
  const Engine::Vec3 picked{2, 1, -5};
  workerObject.SetPosition(picked);
  input.Pointer = Game::Managers::InputManager::IInputManager::NoPointer;
  queue.PushTask(scope.Resolve<AIDragTask::Factory>().Create(worker));
  Frames(5);
  EXPECT_EQ(workerObject.Position(), picked);
  MoveFinger(input.Pointer.XY());
  EXPECT_EQ(workerObject.Position(), picked) << "a move that reads no finger is no move";
  MoveFinger({4, 4});
  EXPECT_EQ(workerObject.Position(), (Engine::Vec3{4, 4, -5})) << "right under the finger";
  EXPECT_EQ(queue.GetTaskCount(), 1);
  bus.Fire(InputSignals::InputPreUpSignal{});
  Frames(1);
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

// The finger lifts: the drag ends in the next frame, the worker stands on its own layer again and
// the finger no longer moves it.
TEST_F(AIDragTaskTests, EndsWhenTheFingerLiftsAndRestoresTheLayer) {
  input.Pointer = {1, 0, 0};
  queue.PushTask(scope.Resolve<AIDragTask::Factory>().Create(worker));
  Frames(2);
  Take("");
  bus.Fire(InputSignals::InputPreUpSignal{});
  EXPECT_EQ(queue.GetTaskCount(), 1) << "the lift is taken at the next tick";
  Frames(1);
  EXPECT_EQ(queue.GetTaskCount(), 0);
  EXPECT_EQ(Take(""), (Lines{"animation.Staying"}));
  EXPECT_EQ(worker.Sorted->Layer, EVirtualLayer::Layer3);
  const Engine::Vec3 left = workerObject.Position();
  MoveFinger({9, 9});
  EXPECT_EQ(workerObject.Position(), left);
}

// A reset while dragging (a cancel) also gives the layer back and lets go of the finger.
TEST_F(AIDragTaskTests, AResetWhileDraggingRestoresTheLayer) {
  input.Pointer = {1, 0, 0};
  queue.PushTask(scope.Resolve<AIDragTask::Factory>().Create(worker));
  Frames(1);
  queue.Reset();
  EXPECT_EQ(worker.Sorted->Layer, EVirtualLayer::Layer3);
  const Engine::Vec3 left = workerObject.Position();
  MoveFinger({9, 9});
  EXPECT_EQ(workerObject.Position(), left);
}

}  // namespace
}  // namespace WorkersTest
