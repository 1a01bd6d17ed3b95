#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Workers/EAIAnimationState.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "objects/WorkerBuilding/Geyser.h"
#include "objects/WorkerBuilding/IProducingBarKey.h"
#include "platform/core/Log.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "tests/objects/WorkerBuildingTestsWorld.h"

namespace HouseTest {
namespace {

using Game::Entities::Interactable::Geyser;
using Game::Managers::BoosterManager::BoosterType;
namespace Bars = Game::UI::ProducingBar::Signals;

// Notes the stages the bars were keyed by; the stage class itself is not needed for that.
class NotedKey final : public Game::Entities::Interactable::IProducingBarKey {
 public:
  mutable std::vector<IState*> Asked;
  Game::Entities::Interactable::States::BaseState* GetBarKey(IState& state) const override {
    Asked.push_back(&state);
    return nullptr;
  }
};

class GeyserTest : public testing::Test {
 protected:
  TestHouse<Geyser> Make(int startState, EWorkerType type = EWorkerType::Cloud) {
    HouseShape shape;
    shape.Name = "Geyser";
    shape.States = 3;
    shape.StartState = startState;
    shape.Type = type;
    shape.InteractionTime = 1;
    shape.Starts = {Start(0.5f, EStart::Outside)};
    auto house = w.MakeHouse<Geyser>(shape);
    house.Building->SetBarKey(&_key);
    _subscriptions.push_back(w.Bus().Subscribe<Bars::ProducingStartSignal>([this](const Bars::ProducingStartSignal& s) {
      Bars.push_back("start " + std::to_string(s.Value) + " x" + std::to_string(s.Speed));
    }));
    _subscriptions.push_back(w.Bus().Subscribe<Bars::ProducingStopSignal>([this] { Bars.push_back("stop"); }));
    _subscriptions.push_back(w.Bus().Subscribe<Game::Managers::BonusManager::Signals::UpdateBonusSignal>(
        [this] { ++HammerChecks; }));
    return house;
  }
  // Frames until the geyser is back in stage 1; -1 when it is not within `limit`.
  int FramesUntilOut(Geyser& geyser, int limit = 200) {
    for (int frames = 1; frames <= limit; ++frames) {
      w.Frame();
      if (geyser.GetCurrentStateIndex() == 1) return frames;
    }
    return -1;
  }

  HouseWorld w;
  NotedKey _key;
  std::vector<std::string> Bars;
  int HammerChecks = 0;
  std::vector<DI::Subscription> _subscriptions;
};

TEST_F(GeyserTest, BuiltItMakesAHiddenCloudThatRestsAfterEachJobEvenWhileTheGameIsPaused) {
  if (HasFatalFailure()) return;
  auto house = Make(0);
  Geyser& geyser = *house.Building;
  geyser.Initialize();
  EXPECT_EQ(geyser.WorkerCount(), 0) << "not built yet";
  EXPECT_EQ(geyser.GetMaxState(), 2);
  EXPECT_EQ(w.BuildingRegistry().GetBuildingForWorkerType(EWorkerType::Cloud), &geyser);
  EXPECT_TRUE(geyser.IsShowingHint());

  geyser.OnInteractionFinished(1);
  EXPECT_EQ(geyser.GetCurrentStateIndex(), 1);
  EXPECT_EQ(HammerChecks, 1);
  ASSERT_EQ(geyser.WorkerCount(), 1);
  IWorker* cloud = geyser.GetWorkers()[0];
  EXPECT_EQ(cloud->GetSceneObject().Name(), "Cloud0");
  EXPECT_TRUE(cloud->IsWorkerInBuilding()) << "hidden inside, ready for orders";
  EXPECT_TRUE(w.IsInRegistry(*cloud));
  EXPECT_EQ(geyser.WorkerInBuildingCount(), 1);
  EXPECT_TRUE(Bars.empty()) << "the first entry and exit only start the geyser";
  geyser.OnInteractionFinished(1);
  EXPECT_EQ(geyser.WorkerCount(), 1) << "built once";

  // Out for a job: the bar is told to stop though none runs, and the stage stays.
  cloud->WorkerExit();
  EXPECT_EQ(geyser.GetCurrentStateIndex(), 1);
  EXPECT_EQ(Bars, (std::vector<std::string>{"stop"}));
  // Home again: it rests, in the last stage, with a bar for the rest time.
  geyser.WorkerEnter(*cloud);
  EXPECT_EQ(geyser.GetCurrentStateIndex(), 2);
  EXPECT_TRUE(geyser.IsLastState());
  EXPECT_FALSE(geyser.IsShowingHint());
  EXPECT_TRUE(geyser.IsAviabilityReset());
  EXPECT_FLOAT_EQ(geyser.GetTimeout(), 1);
  EXPECT_EQ(Bars.back(), "start 1.000000 x1.000000");
  ASSERT_FALSE(_key.Asked.empty());
  EXPECT_EQ(_key.Asked.back(), house.States[2]) << "the bar is the resting stage's";

  // The rest counts down on frame time while the game is paused, and the cloud shows itself
  // coming out just before it leaves.
  w.Pause.Set(true);
  const int frames = FramesUntilOut(geyser);
  const double expected = 1.0 / w.world.Game->engine->Time().DeltaTime();
  EXPECT_NEAR(frames, expected, 3);
  EXPECT_EQ(w.Facade(cloud).GetAnimationController().GetState(), Game::Entities::Workers::EAIAnimationState::Appearing);
  EXPECT_EQ(cloud->GetWorkerState(), EWorkerState::Free);
  EXPECT_EQ(Bars.back(), "stop");

  // The acceleration shortens the next rest.
  geyser.AppliedBooster(BoosterType::Acceleration, {2.0f});
  geyser.WorkerEnter(*cloud);
  EXPECT_EQ(Bars.back(), "start 1.000000 x2.000000");
  EXPECT_NEAR(FramesUntilOut(geyser), expected / 2, 3);
}

TEST_F(GeyserTest, AGeyserStartingAtRestLetsItsCloudOutAtOnceAndAResetOnlyCountsWhileResting) {
  if (HasFatalFailure()) return;
  auto house = Make(2);
  Geyser& geyser = *house.Building;
  geyser.Initialize();
  ASSERT_EQ(geyser.WorkerCount(), 1);
  EXPECT_EQ(geyser.GetCurrentStateIndex(), 2);
  EXPECT_TRUE(geyser.GetWorkers()[0]->IsWorkerInBuilding());
  EXPECT_LE(FramesUntilOut(geyser, 2), 2) << "its rest time is 0";
  EXPECT_FALSE(geyser.GetWorkers()[0]->IsWorkerInBuilding());

  // In stage 1 a reset has nothing to cut short.
  EXPECT_FALSE(geyser.IsAviabilityReset());
  geyser.Reset();
  EXPECT_FLOAT_EQ(geyser.GetTimeout(), 0);
  w.Frame(5);
  EXPECT_EQ(geyser.GetCurrentStateIndex(), 1);
  // Resting, a reset lets the cloud out within two frames.
  geyser.WorkerEnter(*geyser.GetWorkers()[0]);
  ASSERT_TRUE(geyser.IsAviabilityReset());
  geyser.Reset();
  EXPECT_LE(FramesUntilOut(geyser, 2), 2);
}

TEST_F(GeyserTest, AGeyserRestingWithoutACloudSkipsItsCountdown) {
  if (HasFatalFailure()) return;
  // The level has no template of its kind: no cloud is made.
  auto house = Make(2, EWorkerType::Villager);
  Geyser& geyser = *house.Building;
  geyser.Initialize();
  EXPECT_EQ(geyser.WorkerCount(), 0);
  w.Frame(10);
  EXPECT_EQ(geyser.GetCurrentStateIndex(), 2);
  EXPECT_FLOAT_EQ(geyser.GetTimeout(), 0) << "nothing counted";
}

}  // namespace
}  // namespace HouseTest
