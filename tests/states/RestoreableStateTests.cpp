// A restoring source on its own: ready, used, restoring through its growth stages, ready again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/Settings/BalanceSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "states/RestoreableState/RestoreableState.h"

namespace {

using Game::Entities::Interactable::States::BaseStateServices;
using Game::Entities::Interactable::States::RestoreableState;

// A source that restores in 10 s, with its ready look, its used look and three growth stages.
struct Restoreable : ::testing::Test {
  // The clock moves 0.1 s a frame, so the 10 s restore takes 100 frames. The lambda lets the
  // config be filled inside the member's initialiser.
  Engine::Engine engine{[] {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(0.1);
    return config;
  }()};
  // Must stay declared after the engine, since members are initialised in order and this one is
  // created in the engine's world.
  Engine::GameObject& object = engine.GetWorld().Create("Source");
  std::vector<Engine::GameObject*> looks;
  RestoreableState* state = nullptr;

  void SetUp() override {
    // The order of creation fixes the indexes Shown reports: 0 is the ready look, 1 the used look
    // and 2 to 4 the growth stages.
    for (const char* name : {"Ready", "Used", "Stage1", "Stage2", "Stage3"})
      looks.push_back(&engine.GetWorld().Create(name, &object));
    state = &object.Add<RestoreableState>(engine.Time());
    auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
    // The restore time in seconds at rate 1.
    balance->FloatParam0 = 10;
    state->BalanceSettings = balance;
    // No container builds this object, so Construct is called by hand, with empty services and
    // after the settings are in place.
    state->Construct(BaseStateServices{});
  }
  // The shown look's index.
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(looks.size()); ++i)
      if (looks[i]->ActiveSelf()) shown.push_back(i);
    return shown;
  }
  void Seconds(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 4.9 s gives 49.5 and so 49 frames.
    // Plain truncation could lose a frame when the product falls just under a whole number.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      engine.StepFrame();
      // Ticked after the engine's step, so the state sees the time of the new frame.
      state->Tick();
    }
  }
};

TEST_F(Restoreable, UsedItRestoresThroughItsStagesAndIsReadyAgainAfterItsTime) {
  EXPECT_TRUE(state->IsReady());
  EXPECT_EQ(Shown(), std::vector<int>{0});
  EXPECT_TRUE(state->IsInteractable());

  state->OnInteractionFinished(1);
  EXPECT_TRUE(state->IsRestore());
  EXPECT_EQ(Shown(), std::vector<int>{1}) << "the used look";
  EXPECT_FALSE(state->IsInteractable()) << "only a ready source takes an order";
  EXPECT_TRUE(state->IsInteractableOrWorking()) << "yet it counts for the deadlock test";

  Seconds(1);
  EXPECT_EQ(Shown(), std::vector<int>{1}) << "progress 0.1: stage 0";
  Seconds(4);
  EXPECT_EQ(Shown(), std::vector<int>{3}) << "progress 0.5: 1.5 rounds to 2";
  Seconds(3);
  EXPECT_EQ(Shown(), std::vector<int>{3}) << "progress 0.8: 2.4 rounds to 2";
  Seconds(1);
  // Stage n is the look at index n + 1, and three stages times 0.9 is 2.7, which rounds to 3 and
  // so to index 4.
  EXPECT_EQ(Shown(), std::vector<int>{4}) << "progress 0.9";
  EXPECT_TRUE(state->IsRestore());
  // The steps add up to 10.1 s, just past the restore time, so float error in the summed frames
  // cannot leave it unfinished.
  Seconds(1.1);
  EXPECT_TRUE(state->IsReady());
  EXPECT_EQ(Shown(), std::vector<int>{0});
  EXPECT_TRUE(state->IsInteractable());
}

TEST_F(Restoreable, ACancelledWorkLeavesItReadyAndTheRateShortensTheRestore) {
  state->OnInteractionCancelled();
  EXPECT_TRUE(state->IsReady());
  // At rate 2 the 10 s become 5 s, which lies between the checks at 4.9 s and 5.1 s.
  state->SetSpeedMultiplier(2);
  state->OnInteractionFinished(1);
  Seconds(4.9);
  EXPECT_TRUE(state->IsRestore());
  Seconds(0.2);
  EXPECT_TRUE(state->IsReady()) << "10 s at twice the rate";

  // A rate of 4 needs only 2.5 s, so 2.6 s is enough, while the earlier rate of 2 would still need
  // 5 s.
  state->AppliedBooster(Game::Managers::BoosterManager::BoosterType::Acceleration, {4.0f});
  state->OnInteractionFinished(1);
  Seconds(2.6);
  EXPECT_TRUE(state->IsReady()) << "the acceleration booster's rate";
}

}  // namespace
