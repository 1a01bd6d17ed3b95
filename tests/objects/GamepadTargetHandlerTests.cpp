// The gamepad frame on a real level's game canvas: it follows the focus the gamepad input fires,
// fades in around the object, breathes, and fades out when the gamepad goes.
#include <gtest/gtest.h>

#include "frame/Input/Signals/GameobjectAvailableSignal.h"
#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "objects/Handlers/GamepadTargetHandler.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/objects/BuildingComponentsLevel.h"

namespace ComponentsTest {
namespace {

using Game::Entities::Interactable::Handlers::GamepadTargetHandler;
namespace InputSignals = Game::Managers::InputManager::Signals;

class GamepadTargetHandlerTest : public LevelObjects {
 protected:
  void SetUp() override { world.EnterGameplay(2); }
  GamepadTargetHandler& Frame() { return *Object("GamepadTarget").Get<GamepadTargetHandler>(); }
  float Alpha() { return Object("GamepadTarget").Get<::UI::CanvasGroup>()->Alpha(); }
  void Focus(Engine::GameObject* object) {
    world.InLevel<DI::SignalBus>().Fire(InputSignals::GameobjectAvailableSignal{Engine::Handle<Engine::GameObject>(object)});
  }
  Engine::Vec3 Corner(const char* name) { return Object("GamepadTarget").Find(name)->Position(); }
};

TEST_F(GamepadTargetHandlerTest, TheFrameFadesInAroundTheFocusedObjectBreathesAndGoesWithTheGamepad) {
  if (HasFatalFailure()) return;
  ASSERT_NE(Object("GamepadTarget").Get<GamepadTargetHandler>(), nullptr) << "the level's game canvas carries the frame";
  EXPECT_EQ(Alpha(), 0.0f) << "it starts faded out";
  Engine::GameObject& farm = Object("Farm");
  Focus(&farm);
  EXPECT_EQ(Frame().CurrentTarget(), &farm);
  EXPECT_TRUE(Frame().IsBreathing());
  world.Step(10);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  // The farm's stage authors no corners: they stand as far to each side and above as below it.
  const Engine::Vec3 leftUp = Corner("LeftUpCorner"), rightUp = Corner("RightUpCorner");
  const Engine::Vec3 leftDown = Corner("LeftDownCorner"), rightDown = Corner("RightDownCorner");
  EXPECT_GT(rightUp.x, leftUp.x);
  EXPECT_GT(leftUp.y, leftDown.y);
  EXPECT_NEAR(rightUp.x - leftUp.x, rightDown.x - leftDown.x, 1e-3f);
  EXPECT_NEAR(leftUp.y - leftDown.y, rightUp.y - rightDown.y, 1e-3f);
  EXPECT_NEAR(rightUp.x - leftUp.x, leftUp.y - leftDown.y, 1e-3f);

  // The same object again does not restart the fade.
  Focus(&farm);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  // Another object: the frame moves there.
  Engine::GameObject& stall = Object("Stall");
  Focus(&stall);
  world.Step(10);
  EXPECT_EQ(Frame().CurrentTarget(), &stall);
  EXPECT_NE(Corner("LeftUpCorner"), leftUp);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);

  world.InLevel<DI::SignalBus>().Fire(InputSignals::GamepadDisconnectSignal{});
  world.Step(10);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  world.InLevel<DI::SignalBus>().Fire(InputSignals::GamepadIsAtachedSignal{});
  world.Step(10);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  // No focus: the frame fades out.
  Focus(nullptr);
  world.Step(10);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(Frame().CurrentTarget(), nullptr);
}

}  // namespace
}  // namespace ComponentsTest
