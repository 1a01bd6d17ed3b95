#include <gtest/gtest.h>

#include "frame/Cameras/LightSystem.h"
#include "frame/Cameras/LightSystemUpdated.h"
#include "frame/Cameras/VisionComponent.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/frame/InputTestWorld.h"

using Game::Systems::LightSystem::LightSystem;
using Game::Systems::LightSystem::LightSystemUpdated;
using Game::Systems::LightSystem::VisionComponent;

namespace {

class LightSystemTest : public ::testing::Test, public InputTest::InputWorldBase {
 protected:
  LightSystemTest() {
    Bus().DeclareSignal<LightSystemUpdated>();
    updates = Bus().Subscribe<LightSystemUpdated>([this] { ++updated; });
    night = std::make_shared<Render::Texture>(2, 2, std::vector<uint8_t>(16, 40));
    lights = std::make_unique<LightSystem>(*engine, *mainCamera, Bus(), 1 << 8, night);
    hook = engine->AddPhaseHook(Engine::FramePhase::Late, [this] { lights->LateTick(); });
    level = World().CreateScene("level_3", "");
  }
  ~LightSystemTest() override {
    engine->RemovePhaseHook(hook);
    lights->Dispose();
  }
  // The mask's alpha at a world point (the mask covers what the world camera sees).
  int MaskAt(InputTest::Vec2 world) {
    const auto& mask = *lights->LightMask();
    InputTest::Vec2 screen = ScreenOf(world);
    int i = static_cast<int>(screen.x / LightSystem::DownsamplingFactor);
    int j = mask.Height() - 1 - static_cast<int>(screen.y / LightSystem::DownsamplingFactor);
    return mask.Pixels()[(static_cast<size_t>(j) * mask.Width() + i) * 4 + 3];
  }
  void Resize(Engine::ScreenSize size) { Backend->QueueResize(size); }

  std::shared_ptr<const Render::Texture> night;
  std::unique_ptr<LightSystem> lights;
  Engine::SceneId level = 0;
  int hook = 0;
  int updated = 0;
  DI::Subscription updates;
};

}  // namespace

TEST_F(LightSystemTest, WithoutLightsEveryPointIsLitAndThereIsNoOverlay) {
  EXPECT_TRUE(lights->IsPointLighted({0, 0}));
  EXPECT_TRUE(lights->IsPointLighted({1e6f, -1e6f}));
  Step();
  EXPECT_FALSE(lights->IsInitialized());
  EXPECT_EQ(World().FindByName("RenderOverlayLightSprite"), nullptr);
}

TEST_F(LightSystemTest, APointIsLitStrictlyInsideALight) {
  lights->RegisterLight({0, 0}, 2, level);
  EXPECT_TRUE(lights->IsPointLighted({1.9f, 0}));
  EXPECT_FALSE(lights->IsPointLighted({2, 0}));
  EXPECT_FALSE(lights->IsPointLighted({0, -2.5f}));
  lights->RegisterLight({5, 0}, 1, level);
  EXPECT_TRUE(lights->IsPointLighted({5.5f, 0}));
  EXPECT_EQ(updated, 2);
  ASSERT_EQ(lights->CurrentLights().size(), 2u);
  EXPECT_EQ(lights->CurrentLights()[0], (Engine::Vec3{0, 0, 4}));
}

TEST_F(LightSystemTest, TheFirstLightMakesTheOverlayInItsScene) {
  Engine::SceneId active = World().ActiveScene();
  lights->RegisterLight({0, 0}, 2, level);
  ASSERT_TRUE(lights->IsInitialized());
  EXPECT_EQ(World().ActiveScene(), active);
  auto* camera = World().FindByName("RenderLightCamera");
  auto* overlay = World().FindByName("RenderOverlayLightSprite");
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(camera->Scene(), level);
  EXPECT_EQ(overlay->Scene(), level);
  // It must never become the camera the world is drawn through.
  EXPECT_FALSE(lights->RenderCamera()->Enabled());
  EXPECT_FLOAT_EQ(lights->RenderCamera()->OrthographicSize(), 5);
  EXPECT_EQ(overlay->Position(), (Engine::Vec3{0, 0, -9}));
  // A quarter of 1280 × 720.
  ASSERT_NE(lights->LightMask(), nullptr);
  EXPECT_EQ(lights->LightMask()->Width(), 320);
  EXPECT_EQ(lights->LightMask()->Height(), 180);
  EXPECT_EQ(lights->Material().Shader, "Sprites/LightShader");
  EXPECT_EQ(lights->Material().MainTex, night);
  EXPECT_EQ(lights->Material().MaskTex, lights->LightMask());
  EXPECT_EQ(lights->LayerMask(), 1 << 8);
}

TEST_F(LightSystemTest, TheMaskShowsTheCirclesAndTheOverlayCoversTheScreen) {
  lights->RegisterLight({0, 0}, 2, level);
  Step();
  EXPECT_EQ(MaskAt({0, 0}), 255);
  EXPECT_EQ(MaskAt({1.5f, 0}), 255);
  EXPECT_EQ(MaskAt({3, 0}), 0);
  auto* overlay = lights->OverlaySprite();
  ASSERT_NE(overlay->GetSprite(), nullptr);
  // Scale = (2s / h × w / bx, 2s / by, 1): the sprite spans the camera's whole view.
  Engine::Vec2 bounds = overlay->GetSprite()->Size();
  Engine::Vec3 scale = overlay->GetGameObject().LocalScale();
  EXPECT_NEAR(bounds.x * scale.x, 10.0f * 1280 / 720, 1e-3f);
  EXPECT_NEAR(bounds.y * scale.y, 10.0f, 1e-3f);
  EXPECT_EQ(overlay->SortingOrder(), LightSystem::OverlaySortingOrder);
  // The drawn overlay is clear where light falls and dark elsewhere.
  const auto& drawn = *overlay->GetSprite()->GetTexture();
  EXPECT_EQ(drawn.Pixels()[(90 * 320 + 160) * 4 + 3], 0);
  EXPECT_EQ(drawn.Pixels()[3], 40);
}

TEST_F(LightSystemTest, ALightFromASceneThatIsNotLoadedLeavesTheOverlayOff) {
  lights->RegisterLight({0, 0}, 2, 999);
  EXPECT_FALSE(lights->IsInitialized());
  EXPECT_EQ(updated, 1);
  EXPECT_FALSE(lights->IsPointLighted({3, 0}));
  lights->RequestInitialization(level);
  EXPECT_TRUE(lights->IsInitialized());
}

TEST_F(LightSystemTest, AResizeTakesANewMaskAndAMinimisedWindowTakesNone) {
  lights->RegisterLight({0, 0}, 2, level);
  Step();
  auto first = lights->LightMask();
  Resize({1026, 770});
  Step();
  ASSERT_NE(lights->LightMask(), nullptr);
  EXPECT_NE(lights->LightMask(), first);
  EXPECT_EQ(lights->LightMask()->Width(), 256);  // remainders dropped
  EXPECT_EQ(lights->LightMask()->Height(), 192);
  Resize({0, 0});
  Step();
  EXPECT_EQ(lights->LightMask(), nullptr);
  EXPECT_EQ(lights->OverlaySprite()->GetSprite(), nullptr);
  Resize({3, 600});  // narrower than one mask pixel
  Step();
  EXPECT_EQ(lights->LightMask(), nullptr);
  Resize({800, 600});
  Step();
  ASSERT_NE(lights->LightMask(), nullptr);
  EXPECT_EQ(lights->LightMask()->Width(), 200);
}

TEST_F(LightSystemTest, DisposeReleasesTheMask) {
  lights->RegisterLight({0, 0}, 2, level);
  lights->Dispose();
  EXPECT_EQ(lights->LightMask(), nullptr);
  EXPECT_EQ(lights->Material().MaskTex, nullptr);
}

// --- Light circles in a scene ---

namespace {

class VisionComponentTest : public LightSystemTest {
 protected:
  // Made the way a scene build makes it: injected before it wakes.
  VisionComponent& Light(const char* name, bool activeOnStart, Engine::Vec3 at) {
    World().SetActiveScene(level);
    World().BeginBuild();
    auto& object = World().Create(name);
    object.SetPosition(at);
    auto& sprite = object.Add<Render::SpriteRenderer>();
    sprite.SetEnabled(false);
    auto& light = object.Add<VisionComponent>(*tweens, engine->Log());
    light.Radius = 2;
    light.ScaleFactor = 1.5f;
    light.ActiveOnStart = activeOnStart;
    light.Construct(lights.get());
    World().EndBuild();
    World().Awake(sprite);
    World().Awake(light);
    return light;
  }
};

}  // namespace

TEST_F(VisionComponentTest, ALightActiveOnStartRegistersWhenSwitchedOnAndAgainAtItsStart) {
  auto& light = Light("torch", true, {1, 1, 0});
  auto& object = light.GetGameObject();
  EXPECT_TRUE(object.Get<Render::SpriteRenderer>()->Enabled());
  EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "Register lighttorch"));
  EXPECT_EQ(lights->CurrentLights().size(), 1u);
  Step();
  EXPECT_EQ(lights->CurrentLights().size(), 2u);  // twice, which the lit test does not mind
  EXPECT_TRUE(lights->IsPointLighted({2, 1}));
  // It grows from nothing to radius × scale factor and fades in.
  EXPECT_LT(object.LocalScale().x, 3);
  Step(12);
  EXPECT_EQ(object.LocalScale(), (Engine::Vec3{3, 3, 3}));
  EXPECT_FLOAT_EQ(object.Get<Render::SpriteRenderer>()->GetColor().a, 1);
}

TEST_F(VisionComponentTest, ALightNotActiveOnStartWaitsUntilSwitchedOn) {
  auto& light = Light("lamp", false, {0, 0, 0});
  Step();
  EXPECT_FALSE(light.GetGameObject().ActiveSelf());
  EXPECT_TRUE(lights->CurrentLights().empty());
  light.GetGameObject().SetActive(true);
  EXPECT_EQ(lights->CurrentLights().size(), 1u);
  Step();
  EXPECT_EQ(lights->CurrentLights().size(), 1u);
  light.GetGameObject().SetActive(false);
  light.GetGameObject().SetActive(true);
  EXPECT_EQ(lights->CurrentLights().size(), 2u);
}
