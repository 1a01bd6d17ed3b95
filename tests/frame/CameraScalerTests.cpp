/*
 * Checks how the orthographic sizes of a world camera and an interface camera follow the screen's
 * aspect ratio. Start builds a headless engine, both cameras and the scaler, whose LateTick it
 * hooks into the engine's late phase. After that a test queues a new screen size on the backend,
 * steps a frame and reads both sizes back. Start has to come first, since the cameras and the
 * backend pointer are null until it has run.
 */
#include <gtest/gtest.h>

#include "frame/Cameras/CameraScaler.h"
#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "frame/Cameras/MainCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"

using Game::Managers::CameraManager::CameraScaler;
using Game::Managers::CameraManager::CameraView;
using Game::Managers::CameraManager::InterfaceCamera;
using Game::Managers::CameraManager::MainCamera;

namespace {

// Both cameras and the scaler, its late step hooked into the engine's late phase.
class CameraScalerTest : public ::testing::Test {
 protected:
  void Start(Engine::ScreenSize screen) {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(0.1);
    config.Screen = screen;
    auto backend = std::make_unique<Engine::HeadlessBackend>();
    // Taken before the backend is moved into the config, so that Resize can still reach it; the
    // engine owns it from then on.
    backend_ = backend.get();
    config.Backend = std::move(backend);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    tweens = std::make_unique<Tween::TweenSystem>(engine->Log());
    DI::SignalBusInstaller::Install(container);
    world = &MakeCamera("World");
    hud = &MakeCamera("Interface");
    main = std::make_unique<MainCamera>(world, container.Resolve<DI::SignalBus>(), *tweens, engine->Time());
    ui = std::make_unique<InterfaceCamera>(hud);
    scaler = std::make_unique<CameraScaler>(*main, *ui, *engine);
    scaler->Initialize();
    // The hook stands in for the container that would otherwise call LateTick, so a resize takes
    // effect only through StepFrame.
    lateHook = engine->AddPhaseHook(Engine::FramePhase::Late, [this] { scaler->LateTick(); });
  }
  CameraView& MakeCamera(const char* name) {
    auto& object = engine->GetWorld().Create(name);
    // No screen in these tests yields 5, so a camera that still has it has not been sized yet.
    object.Add<Render::Camera>().SetOrthographicSize(5);
    return object.Add<CameraView>(*tweens, engine->Log());
  }
  float WorldSize() { return world->GetEngineCamera()->OrthographicSize(); }
  float HudSize() { return hud->GetEngineCamera()->OrthographicSize(); }
  void Resize(Engine::ScreenSize size) { backend_->QueueResize(size); }

  std::unique_ptr<Engine::Engine> engine;
  Engine::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<Tween::TweenSystem> tweens;
  DI::Container container;
  CameraView* world = nullptr;
  CameraView* hud = nullptr;
  std::unique_ptr<MainCamera> main;
  std::unique_ptr<InterfaceCamera> ui;
  std::unique_ptr<CameraScaler> scaler;
  // Declared last and so destroyed first, while the scaler its callback uses still exists.
  Engine::Subscription lateHook;
};

}  // namespace

TEST_F(CameraScalerTest, SizesFollowTheAspectTable) {
  struct Case {
    const char* Name;
    Engine::ScreenSize Screen;
    float World;
    float Hud;
  };
  // Ratios wider than 16:9 keep its sizes. 16:10 lies between the two anchors: (1.778 - 1.6) /
  // (1.778 - 1.333) = 0.4, so the world size is 7.7 + 1.3 * 0.4 = 8.22, and the interface size is
  // 8.8 - 1.1 * 0.6 = 8.14. At 1:1 the world size stays at its 4:3 value while the interface size
  // grows on.
  const Case cases[] = {
      {"16:9", {1920, 1080}, 7.7f, 7.7f}, {"4:3", {1024, 768}, 9.0f, 8.8f},
      {"2:1", {2000, 1000}, 7.7f, 7.7f},  {"1:1", {800, 800}, 9.0f, 9.625f},
      {"16:10", {1280, 800}, 7.7f + 1.3f * (16 / 9.0f - 1.6f) / (16 / 9.0f - 4 / 3.0f),
       8.8f - 1.1f * (1.6f - 4 / 3.0f) / (16 / 9.0f - 4 / 3.0f)},
  };
  for (const auto& c : cases) {
    Start(c.Screen);
    EXPECT_NEAR(WorldSize(), c.World, 1e-4f) << c.Name;
    EXPECT_NEAR(HudSize(), c.Hud, 1e-4f) << c.Name;
  }
}

TEST_F(CameraScalerTest, AResizedWindowIsSizedForInTheSameFramesLateStep) {
  Start({1920, 1080});
  Resize({1024, 768});
  float during = 0;
  // Reads the size in an earlier phase of the very frame that handles the resize.
  Engine::Subscription probe = engine->AddPhaseHook(Engine::FramePhase::ContainerTick, [&] { during = WorldSize(); });
  engine->StepFrame();
  EXPECT_NEAR(during, 7.7f, 1e-4f);  // not before the late step
  EXPECT_NEAR(WorldSize(), 9.0f, 1e-4f);
  EXPECT_NEAR(HudSize(), 8.8f, 1e-4f);
}

TEST_F(CameraScalerTest, AMinimisedWindowChangesNoSize) {
  Start({1024, 768});
  Resize({0, 0});
  engine->StepFrame();
  EXPECT_NEAR(WorldSize(), 9.0f, 1e-4f);
  EXPECT_NEAR(HudSize(), 8.8f, 1e-4f);
  // One zero side is enough to keep the old sizes, as no usable ratio can be formed from it.
  Resize({1920, 0});
  engine->StepFrame();
  EXPECT_NEAR(WorldSize(), 9.0f, 1e-4f);
  Resize({1920, 1080});
  engine->StepFrame();
  EXPECT_NEAR(WorldSize(), 7.7f, 1e-4f);
}

TEST_F(CameraScalerTest, StartingMinimisedWaitsForASize) {
  Start({0, 0});
  EXPECT_FLOAT_EQ(WorldSize(), 5);
  Resize({1024, 768});
  engine->StepFrame();
  EXPECT_NEAR(WorldSize(), 9.0f, 1e-4f);
}
