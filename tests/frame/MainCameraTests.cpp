/*
 * Puts the main camera and the virtual layer component into a small engine world and checks the
 * positions, sizes and log entries that result. A test fires a shake signal or calls the camera
 * directly, then steps the engine, and the fixture's phase hook turns those steps into camera
 * ticks. Swing angles come from a scripted random source, so the direction of a shake is known
 * beforehand.
 */
#include <gtest/gtest.h>

#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Cameras/Signals/CameraShakedSignal.h"
#include "frame/Cameras/VirtualLayerComponent.h"
#include "platform/render/Camera.h"
#include "tests/frame/InputTestWorld.h"
#include "tests/platform/core/ScriptedFloatRandom.h"

using Game::Managers::CameraManager::Signals::CameraShakedSignal;

namespace {

class MainCameraTest : public ::testing::Test, public InputTest::InputWorldBase {
 protected:
  // The new camera takes its view from the one the base made, which is still alive while the
  // arguments are evaluated and is destroyed by the assignment.
  MainCameraTest() {
    // The camera again, with swings drawn from a script: straight up first.
    mainCamera = std::make_unique<Game::Managers::CameraManager::MainCamera>(mainCamera->GetCameraView(), Bus(), *tweens,
                                                                          engine->Time(), &random);
    Bus().DeclareSignal<CameraShakedSignal>();
    mainCamera->Initialize();
    hook = engine->AddPhaseHook(Engine::FramePhase::ContainerTick, [this] { mainCamera->Tick(); });
  }
  // mainCamera comes from the base and outlives random, so it is unhooked and disposed here, while
  // the random source it points to still exists.
  ~MainCameraTest() override {
    hook.Unsubscribe();
    mainCamera->Dispose();
  }
  Engine::GameObject& CameraObject() { return mainCamera->GetView()->GetGameObject(); }
  ScriptedFloatRandom random{{90}};
  Engine::Subscription hook;
};

}  // namespace

TEST_F(MainCameraTest, ShakeSwingsVerticallyAndComesBackToRest) {
  Bus().Fire(CameraShakedSignal{1.0f, 0.5f});
  float highest = 0;
  for (int i = 0; i < 8; ++i) {
    Step();
    auto at = CameraObject().LocalPosition();
    // The scripted 90 points the first swing straight up, so x must not leave 0.
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.z, -10);
    highest = std::max(highest, std::fabs(at.y));
    EXPECT_LE(std::fabs(at.y), 0.5f);
  }
  EXPECT_GT(highest, 0.05f);
  Step();
  EXPECT_EQ(CameraObject().LocalPosition(), (Engine::Vec3{0, 0, -10}));
  EXPECT_LE(mainCamera->ShakeTimeLeft(), 0);
  // Ten swings a second, each turned by up to 90° from straight back.
  ASSERT_EQ(random.Asked.size(), 10u);
  EXPECT_EQ(random.Asked[0], (std::pair<float, float>{0, 360}));
  for (size_t i = 1; i < random.Asked.size(); ++i) EXPECT_EQ(random.Asked[i], (std::pair<float, float>{-90, 90}));
}

TEST_F(MainCameraTest, AShakeAskedForWhileOneRunsIsDropped) {
  Bus().Fire(CameraShakedSignal{1.0f, 0.5f});
  Step(2);
  float left = mainCamera->ShakeTimeLeft();
  Bus().Fire(CameraShakedSignal{5.0f, 3.0f});
  EXPECT_FLOAT_EQ(mainCamera->ShakeTimeLeft(), left);
  // Two steps and these seven make the nine after which the same shake is at rest in the test
  // above; the five-second one would still be running.
  Step(7);
  EXPECT_EQ(CameraObject().LocalPosition(), (Engine::Vec3{0, 0, -10}));
  // Once it is over a new one runs.
  Bus().Fire(CameraShakedSignal{0.5f, 0.2f});
  EXPECT_FLOAT_EQ(mainCamera->ShakeTimeLeft(), 0.5f);
}

TEST_F(MainCameraTest, ZoomScalesTheSizeTheCameraWasMadeWith) {
  auto* camera = mainCamera->GetView();
  // The camera was made with size 5, so 2 gives 10 and 0.5 gives 2.5. Were the factor applied to
  // the current size, the second call would end at 5.
  mainCamera->Zoom(2, 0);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10);
  EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "Setup size immediate: 2"));
  mainCamera->Zoom(0.5f, 1);
  EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "Setup size: 0.5"));
  Step(4);
  EXPECT_GT(camera->OrthographicSize(), 2.5f);
  EXPECT_LT(camera->OrthographicSize(), 10);
  Step(5);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.5f);
}

TEST_F(MainCameraTest, DisposingTheCameraDestroysItsObject) {
  // The hook still ticks the camera in the next step and the fixture disposes it again, so Tick
  // must cope with a missing view and Dispose with a second call.
  mainCamera->Dispose();
  Step();
  EXPECT_EQ(World().FindByName("WorldCamera"), nullptr);
  EXPECT_EQ(mainCamera->GetView(), nullptr);
  Bus().Fire(CameraShakedSignal{1.0f, 0.5f});  // no longer listening, nothing to shake
}

TEST_F(MainCameraTest, VirtualLayerKeepsItsObjectAtItsDepth) {
  auto& object = World().Create("tree");
  auto& layer = object.Add<Game::Components::VirtualLayerComponent>();
  layer.SetLayer(Game::Components::EVirtualLayer::Layer3);
  object.SetPosition({1, 2, 5});
  Step();
  // Depth is -100 times the layer number: the object's own z of 5 is overwritten with -300, while
  // x and y stay.
  EXPECT_EQ(object.Position(), (Engine::Vec3{1, 2, -300}));
  layer.SetLayer(Game::Components::EVirtualLayer::Layer0);
  Step();
  EXPECT_EQ(object.Position().z, 0);
  EXPECT_EQ(Game::Components::VirtualLayerComponent::DepthOf(Game::Components::EVirtualLayer::Layer10), -1000);
}
