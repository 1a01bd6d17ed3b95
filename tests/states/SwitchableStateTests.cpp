#include <gtest/gtest.h>

#include <memory>

#include "kernel/Settings/BalanceSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "states/SwitchableState/SwitchableState.h"
#include "tests/rules/LevelWorld.h"

namespace StatesTest {
namespace {

using Engine::Vec3;
using Game::Entities::Interactable::States::SwitchableState;

// One position of a gate, a second long slide from (1, 2, 0) to (4, 2, 0), at 30 frames a second.
class SwitchableStateTest : public testing::Test {
 protected:
  void SetUp() override {
    world.EnterLevel(0);
    ASSERT_FALSE(HasFatalFailure());
    auto& object = world.Game->engine->GetWorld().Create("Gate_0");
    object.SetPosition({1, 2, 0});
    state = &object.Add<SwitchableState>();
    auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
    balance->InteractionTime = 1.0f;
    state->BalanceSettings = balance;
    Game::Entities::Interactable::States::BaseStateServices services;
    services.Tweens = world.Game->tweens.get();
    state->Construct(services);
    state->NextStatePosition = {4, 2, 0};
    state->Enter();
  }
  Vec3 Figure() const { return state->GetGameObject()->Position(); }

  RulesTest::LevelWorld world;
  SwitchableState* state = nullptr;
};

TEST_F(SwitchableStateTest, SlidesToTheOtherPositionAndSnapsBackOnceAtATime) {
  state->Moving();
  world.Step(15);
  const Vec3 halfway = Figure();
  EXPECT_GT(halfway.x, 1.5f);
  EXPECT_LT(halfway.x, 4.0f);
  // A second order during the slide starts no second slide: the figure goes on from where it is.
  state->Moving();
  world.Step(1);
  EXPECT_GE(Figure().x, halfway.x);
  world.Step(20);
  EXPECT_EQ(Figure(), (Vec3{1, 2, 0})) << "back at its start once the slide ends";
  EXPECT_FALSE(world.Game->tweens->IsTweening(*state->GetGameObject()));
}

TEST_F(SwitchableStateTest, LeavingPutsTheFigureBackAndItsAttachSwitchesOnlySetTheFlag) {
  state->Moving();
  world.Step(10);
  ASSERT_NE(Figure(), (Vec3{1, 2, 0}));
  state->Exit();
  EXPECT_EQ(Figure(), (Vec3{1, 2, 0}));
  // Its own attach switches only set the flag.
  state->Detach();
  EXPECT_FALSE(state->PathSettings.Attached);
  state->Attach();
  EXPECT_TRUE(state->PathSettings.Attached);
}

}  // namespace
}  // namespace StatesTest
