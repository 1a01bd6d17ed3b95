// The cloud's round with the real geyser: pressed, it leaves its geyser, flies to the object of its
// type, works it, is teleported back in, rests, and comes out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/Input/Signals/InputPreDownSignal.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/EAIAnimationState.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "objects/WorkerBuilding/Geyser.h"
#include "tests/objects/CloudGeyserWorld.h"
#include "workers/kinds/Cloud/CloudController.h"

namespace HouseTest {
namespace {

using Game::Entities::Interactable::Geyser;
using Game::Entities::Workers::EAIAnimationState;
namespace Bars = Game::UI::ProducingBar::Signals;

struct CloudRound {
  ShippedKindsWorld w;
  std::vector<std::string> bars;
  std::vector<DI::Subscription> listening;

  // A geyser built and ready, with a rest of `rest` seconds, its cloud inside.
  TestHouse<Geyser> Built(float rest) {
    HouseShape shape;
    shape.Name = "Geyser";
    shape.States = 3;
    shape.StartState = 1;
    shape.Type = EWorkerType::Cloud;
    shape.InteractionTime = rest;
    shape.Starts = {Start(0.5f, EStart::Inside)};
    auto house = w.MakeHome<Game::Entities::Interactable::Geyser>(shape);
    listening.push_back(w.Bus().Subscribe<Bars::ProducingStartSignal>(
        [this](const Bars::ProducingStartSignal& s) { bars.push_back("start " + std::to_string(s.Value)); }));
    listening.push_back(w.Bus().Subscribe<Bars::ProducingStopSignal>([this] { bars.push_back("stop"); }));
    return house;
  }
  void Press(IWorker& cloud) {
    w.Bus().Fire(Game::Managers::InputManager::Signals::InputPreDownSignal{&cloud.GetSceneObject(),
                                                                           cloud.GetSceneObject().Position().XY()});
  }
};

TEST(CloudGeyser, APressedCloudFliesFromItsGeyserWorksItsObjectAndIsTeleportedBackToRest) {
  CloudRound round;
  auto& w = round.w;
  if (testing::Test::HasFatalFailure()) return;
  auto& puddle = w.Object("Puddle", "Bush_2", EWorkerType::Cloud, 0.5f);
  auto house = round.Built(1);
  Geyser& geyser = *house.Building;
  geyser.Initialize();
  ASSERT_EQ(geyser.WorkerCount(), 1);
  IWorker& cloud = *geyser.GetWorkers()[0];
  auto& facade = w.Facade(&cloud);
  ASSERT_TRUE(facade.IsComposed());
  ASSERT_NE(dynamic_cast<Game::Entities::Worker::Cloud::CloudController*>(&facade.GetWorkerController()), nullptr);
  w.Join(cloud);
  EXPECT_TRUE(cloud.IsWorkerInBuilding()) << "hidden in its geyser, ready for orders";
  EXPECT_EQ(geyser.GetCurrentStateIndex(), 1);

  round.Press(cloud);
  auto task = w.Tasks().GetTaskForTarget(puddle);
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->IsIgnoreCancel());
  // Out of the geyser, which stays ready (its bar is told to stop, though none runs).
  ASSERT_GT(w.RunUntil([&] { return cloud.GetWorkerState() == EWorkerState::Busy; }, 10), 0);
  EXPECT_FALSE(Hidden(facade));
  EXPECT_EQ(geyser.GetCurrentStateIndex(), 1);
  EXPECT_EQ(round.bars, (std::vector<std::string>{"stop"}));
  // It flies to the object and works it there.
  ASSERT_GT(w.RunUntil([&] { return facade.GetAnimationController().GetState() == EAIAnimationState::Working; }), 0);
  EXPECT_LT((cloud.GetSceneObject().Position().XY() - puddle.GetGameObject().Position().XY()).Length(),
            facade.GetEpsilon() + 0.1f);
  // Home at once when the work is done: on its stand position, in the geyser, resting.
  ASSERT_GT(w.RunUntil([&] { return cloud.IsWorkerInBuilding(); }, 120), 0);
  const std::vector<std::string> notes = w.Take();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "finished Puddle 1"), notes.end());
  EXPECT_EQ(cloud.GetSceneObject().Position().XY(), geyser.GetWorkerPosition(cloud).XY());
  EXPECT_TRUE(Hidden(facade));
  EXPECT_EQ(geyser.GetCurrentStateIndex(), 2);
  EXPECT_EQ(round.bars.back(), "start 1.000000");
  w.Frame();
  EXPECT_EQ(w.Tasks().GetTaskForTarget(puddle), nullptr) << "the task is over";
  // The rest runs out: the cloud greets and comes out, free; the geyser is ready again.
  const int rested = w.RunUntil([&] { return geyser.GetCurrentStateIndex() == 1; }, 120);
  EXPECT_NEAR(rested, 1.0 / w.world.Game->engine->Time().DeltaTime(), 3);
  EXPECT_EQ(cloud.GetWorkerState(), EWorkerState::Free);
  EXPECT_FALSE(Hidden(facade));
  EXPECT_EQ(facade.GetAnimationController().GetState(), EAIAnimationState::Appearing);
  EXPECT_EQ(round.bars.back(), "stop");
  // And it can be sent again.
  round.Press(cloud);
  EXPECT_NE(w.Tasks().GetTaskForTarget(puddle), nullptr);
}

}  // namespace
}  // namespace HouseTest
