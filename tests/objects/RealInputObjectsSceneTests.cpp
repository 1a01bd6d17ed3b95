// The objects demo scene, headless, clicked as the window is: through the headless back end and the
// touch input manager at an object's point on the screen.
#include <gtest/gtest.h>

#include <string>

#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "kernel/Workers/IWorker.h"
#include "objects/ResourceTap/ResourceTap.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "states/ResourceTapProviderState/ResourceTapProviderState.h"
#include "tests/frame/BuiltSceneWorld.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace ObjectsSceneTest {
namespace {

using Game::Entities::Enums::EResourceType;

TEST(RealInputObjectsScene, AClickPicksUpACollectableAndAnotherOrdersWorkOnTheBush) {
  // The condition passed to the loader names an object to look for in the world, here the bush
  // that the last click needs.
  auto loaded = FrameTest::LoadBuiltScene("objects", [](Engine::World& w) { return w.FindByName("Bush") != nullptr; });
  ASSERT_TRUE(loaded);
  FrameTest::FrameTestWorld& game = *loaded;
  auto& world = game.engine->GetWorld();
  ASSERT_NE(world.FindByName("Bush"), nullptr);
  game.engine->StepFrame();
  // Sends one touch down and up at the object's point on the screen. The two phases go into
  // separate frames, so the input manager sees a press and then a release, and both use the same
  // point, so the touch does not move.
  auto click = [&](const Engine::GameObject& object) {
    auto* camera = game.Resolve<Game::Managers::CameraManager::CameraManager>().GetMainCamera().GetView();
    ASSERT_NE(camera, nullptr);
    const Engine::Vec2 at = camera->WorldToScreen(object.Position(), game.engine->Screen());
    game.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
    game.engine->StepFrame();
    game.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
    game.engine->StepFrame();
  };

  auto* spot = world.FindByName("TapSpot")->GetInChildren<Game::Entities::Interactable::States::ResourceTapProviderState>();
  ASSERT_NE(spot, nullptr);
  // The spot throws its object out in its own time, so frames are run until it appears, at most
  // 120. The handle is asked whether it is alive before it is used.
  for (int i = 0; i < 120 && !spot->ThrownOutObject().IsAlive(); ++i) game.engine->StepFrame();
  auto thrown = spot->ThrownOutObject();
  ASSERT_TRUE(thrown.IsAlive());
  for (int i = 0; i < 60; ++i) game.engine->StepFrame();  // it lands
  ASSERT_TRUE(thrown.IsAlive()) << "it collects itself only later";
  auto& stock = game.Resolve<Game::Managers::ResourceManager::ResourceManager>();
  // The count is read just before the click, after the thrown object is known to be still lying
  // there, so the one wood gained comes from the click.
  const int wood = stock.GetResourceCount(EResourceType::Wood);
  // The touch is aimed at the position of the first child and not at that of the thrown root.
  click(*thrown->GetChild(0));
  EXPECT_EQ(stock.GetResourceCount(EResourceType::Wood), wood + 1) << "picked up";

  click(*world.FindByName("Bush"));
  // The scene's own log line is the evidence that the click on the bush ordered work.
  EXPECT_TRUE(game.Log->Contains(Engine::LogLevel::Info, "ObjectsDemo: work ordered on Bush"));
  for (const auto& entry : game.Log->Entries())
    EXPECT_TRUE(entry.Level != Engine::LogLevel::Error && entry.Level != Engine::LogLevel::Warning) << entry.Text;
}

}  // namespace
}  // namespace ObjectsSceneTest
