/*
 * Drives the light system that darkens a level around registered light circles, and checks the lit
 * test, the mask and the overlay it produces. A shared fixture hooks the system's late tick into
 * the engine's frames, so a light answers the lit test as soon as it is registered, while drawn
 * pixels and resizes are checked after a step. One derived fixture swaps in a system given a
 * renderer, to follow mask and overlay through the recorded draws. Another builds light components
 * in a scene and watches what they register. The expected sizes rest on a 1280 × 720 screen and a
 * camera of half-height 5, which is 72 screen pixels or 18 mask pixels a unit.
 */
#include <gtest/gtest.h>

#include "frame/Cameras/LightSystem.h"
#include "frame/Cameras/LightSystemUpdated.h"
#include "frame/Cameras/VisionComponent.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/frame/InputTestWorld.h"

using Game::Systems::LightSystem::LightSystem;
using Game::Systems::LightSystem::LightSystemUpdated;
using Game::Systems::LightSystem::VisionComponent;

namespace {

// Keeps one light system without a renderer, so the mask and overlay are computed as plain pixels.
// Derived fixtures reuse its scene, signal counter and tick hook.
class LightSystemTest : public ::testing::Test, public InputTest::InputWorldBase {
 protected:
  LightSystemTest() {
    Bus().DeclareSignal<LightSystemUpdated>();
    updates = Bus().Subscribe<LightSystemUpdated>([this] { ++updated; });
    // 2 × 2 pixels of 4 bytes are 16 bytes, all 40, so the night's alpha is 40. The overlay test
    // looks for that value where no light falls.
    night = std::make_shared<Render::Texture>(2, 2, std::vector<uint8_t>(16, 40));
    lights = std::make_unique<LightSystem>(*engine, *mainCamera, Bus(), 1 << 8, night);
    // The callback looks up the lights member on each call, so a system that a derived fixture
    // puts there later is ticked without a new hook.
    hook = engine->AddPhaseHook(Engine::FramePhase::Late, [this] { lights->LateTick(); });
    level = World().CreateScene("level_3", "");
  }
  ~LightSystemTest() override {
    // The tick is taken off first, so no frame can reach the system once it is disposed.
    hook.Unsubscribe();
    lights->Dispose();
  }
  // The mask's alpha at a world point (the mask covers what the world camera sees).
  int MaskAt(InputTest::Vec2 world) {
    const auto& mask = *lights->LightMask();
    InputTest::Vec2 screen = ScreenOf(world);
    int i = static_cast<int>(screen.x / LightSystem::DownsamplingFactor);
    // Rows are counted from the top while screen y grows upwards, hence the flip. World (0, 0) is
    // screen (640, 360), which gives column 160 and row 180 - 1 - 90 = 89. The point must lie
    // inside the view, as the index is not clamped.
    int j = mask.Height() - 1 - static_cast<int>(screen.y / LightSystem::DownsamplingFactor);
    return mask.Pixels()[(static_cast<size_t>(j) * mask.Width() + i) * 4 + 3];
  }
  // The new size is only queued here; the tests step a frame before they look at its effect.
  void Resize(Engine::ScreenSize size) { Backend->QueueResize(size); }

  std::shared_ptr<const Render::Texture> night;
  std::unique_ptr<LightSystem> lights;
  Engine::SceneId level = 0;
  Engine::Subscription hook;
  // Counts the update signals; each registration in these tests adds one, whether or not the
  // overlay could be made.
  int updated = 0;
  DI::Subscription updates;
};

}  // namespace

// With no light registered nothing is dark, however far away the point is, and stepping a frame
// does not create the overlay objects either.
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
  // The edge itself is dark: a distance of exactly 2 from a light of radius 2 does not count as
  // inside.
  EXPECT_FALSE(lights->IsPointLighted({2, 0}));
  EXPECT_FALSE(lights->IsPointLighted({0, -2.5f}));
  lights->RegisterLight({5, 0}, 1, level);
  EXPECT_TRUE(lights->IsPointLighted({5.5f, 0}));
  EXPECT_EQ(updated, 2);
  ASSERT_EQ(lights->CurrentLights().size(), 2u);
  // The third component is 4 for a radius of 2, so it must not be read as the radius itself.
  EXPECT_EQ(lights->CurrentLights()[0], (Engine::Vec3{0, 0, 4}));
}

TEST_F(LightSystemTest, TheFirstLightMakesTheOverlayInItsScene) {
  Engine::SceneId active = World().ActiveScene();
  lights->RegisterLight({0, 0}, 2, level);
  ASSERT_TRUE(lights->IsInitialized());
  // The objects are placed in the light's scene, yet the scene that was active before must still
  // be active afterwards, or later objects would be created in the wrong one.
  EXPECT_EQ(World().ActiveScene(), active);
  auto* camera = World().FindByName("RenderLightCamera");
  auto* overlay = World().FindByName("RenderOverlayLightSprite");
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(camera->Scene(), level);
  EXPECT_EQ(overlay->Scene(), level);
  // It draws the light layer into the mask, so it never becomes the camera the world is drawn through.
  EXPECT_NE(Render::Camera::Main(World()), lights->RenderCamera());
  EXPECT_EQ(lights->RenderCamera()->TargetTexture(), lights->LightMask());
  EXPECT_EQ(lights->RenderCamera()->CullingMask(), 1 << 8);
  // This is half the visible height, so the light camera sees 10 units from top to bottom, as the
  // overlay's size check expects of the world view.
  EXPECT_FLOAT_EQ(lights->RenderCamera()->OrthographicSize(), 5);
  EXPECT_FALSE(lights->IsComposedOnGpu());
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
  // The view is 2 × 5 = 10 units high and 10 × 1280 / 720, about 17.78, wide.
  EXPECT_NEAR(bounds.x * scale.x, 10.0f * 1280 / 720, 1e-3f);
  EXPECT_NEAR(bounds.y * scale.y, 10.0f, 1e-3f);
  EXPECT_EQ(overlay->SortingOrder(), LightSystem::OverlaySortingOrder);
  // The drawn overlay is clear where light falls and dark elsewhere.
  const auto& drawn = *overlay->GetSprite()->GetTexture();
  // Row 90, column 160 is the middle of the 320 × 180 picture, under the light; the + 3 picks the
  // alpha byte. The next check reads the alpha of the first pixel, in a corner the light does not
  // reach.
  EXPECT_EQ(drawn.Pixels()[(90 * 320 + 160) * 4 + 3], 0);
  EXPECT_EQ(drawn.Pixels()[3], 40);
}

TEST_F(LightSystemTest, ALightFromASceneThatIsNotLoadedLeavesTheOverlayOff) {
  // No scene has the id 999. The light still counts, so the signal fires and (3, 0) turns dark,
  // but the overlay has no scene to live in until one that is loaded is requested.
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
  // 1026 / 4 = 256.5 becomes 256, and 770 / 4 = 192.5 becomes 192.
  EXPECT_EQ(lights->LightMask()->Width(), 256);  // remainders dropped
  EXPECT_EQ(lights->LightMask()->Height(), 192);
  Resize({0, 0});
  Step();
  EXPECT_EQ(lights->LightMask(), nullptr);
  EXPECT_EQ(lights->OverlaySprite()->GetSprite(), nullptr);
  // Even with no mask to draw into, the light camera must not be picked as the one the world is
  // drawn through.
  EXPECT_NE(Render::Camera::Main(World()), lights->RenderCamera());
  // 3 / 4 rounds down to a width of 0, so there is no mask although the height alone would give
  // 150 rows.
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

// --- The overlay composed by the renderer ---

namespace {

constexpr int LightLayer = 8;

// The same world drawn by a renderer whose back end has render targets and the erasing blend.
class LightSystemOnGpuTest : public LightSystemTest {
 protected:
  // The base constructor has already made a system without a renderer; this one replaces it.
  // Backend and renderer are members, so they exist before this body runs and the pointer handed
  // over is to a finished object.
  LightSystemOnGpuTest() {
    lights = std::make_unique<LightSystem>(*engine, *mainCamera, Bus(), 1 << LightLayer, night, &renderer);
    // The world camera, as authored for night levels, leaves the light layer to the light camera.
    World().FindByName("WorldCamera")->Get<Render::Camera>()->SetCullingMask(~(1 << LightLayer));
  }
  // A light circle's sprite: 2 units across at scale 1.
  Engine::GameObject& Circle(Engine::Vec3 at, float scale) {
    // New objects go to the active scene. The level stays active afterwards, so whatever a test
    // creates next lands there too.
    World().SetActiveScene(level);
    auto& object = World().Create("Circle");
    object.SetLayer(LightLayer);
    object.SetPosition(at);
    // The picture is 2 units across, so the scale equals the circle's radius and should match the
    // radius the test registers: scale 2 gives 4 units across, radius 2.
    object.SetLocalScale({scale, scale, scale});
    object.Add<Render::SpriteRenderer>().SetSprite(
        Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(200, 200), Render::Sprite::PivotCenter));
    return object;
  }
  // Relies on the mask being drawn before anything else in a frame. It throws when the last frame
  // drew nothing, so step with a mask in place first.
  Render::TextureHandle MaskHandle() { return backend.LastFrame().at(0).Target; }

  // Must stay declared before the renderer, which is constructed with a reference to it.
  Render::NullRenderBackend backend;
  Render::Renderer renderer{*engine, backend};
};

}  // namespace

TEST_F(LightSystemOnGpuTest, TheLightCameraDrawsTheCirclesIntoTheMaskAndTheMaskCutsTheNight) {
  Circle({0, 0, 0}, 2);
  auto& ground = World().Create("Ground");
  ground.Add<Render::SpriteRenderer>().SetSprite(
      Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(100, 100), Render::Sprite::PivotCenter));
  lights->RegisterLight({0, 0}, 2, level);
  Step();
  ASSERT_TRUE(lights->IsComposedOnGpu());
  ASSERT_NE(lights->LightMask(), nullptr);
  EXPECT_TRUE(lights->LightMask()->IsRenderTarget());
  EXPECT_EQ(lights->RenderCamera()->TargetTexture(), lights->LightMask());
  EXPECT_EQ(lights->Material().MaskTex, lights->LightMask());
  EXPECT_NE(Render::Camera::Main(World()), lights->RenderCamera());

  // The mask: a quarter of 1280 × 720, cleared dark, with the circle of radius 2 at 18 pixels a unit.
  Render::TextureHandle mask = MaskHandle();
  EXPECT_EQ(backend.TextureSize(mask), (Engine::Vec2{320, 180}));
  auto intoMask = backend.LastFrameInto(mask);
  ASSERT_EQ(intoMask.size(), 2u);
  EXPECT_EQ(intoMask[0].Kind, Render::NullRenderBackend::DrawKind::Clear);
  EXPECT_EQ(intoMask[0].ClearColor, (Engine::Color{0, 0, 0, 0}));
  // 4 units across at 18 pixels are 72; centred on (160, 90), the corner is 160 - 36 = 124 and 90
  // - 36 = 54. The ground is on another layer and adds no draw here.
  EXPECT_EQ(intoMask[1].Quad.Dest, (Engine::Rect{124, 54, 72, 72}));

  // The night fill is cut by the mask off screen...
  Render::TextureHandle composed = 0;
  for (const auto& d : backend.LastFrame())
    if (d.Quad.Blend == Render::BlendMode::EraseAlpha) {
      composed = d.Target;
      EXPECT_EQ(d.Quad.Texture, mask);
    }
  ASSERT_NE(composed, 0u);
  // ...and laid over the whole screen, last of the world; the circle itself is not on the screen.
  auto screen = backend.LastFrameInto(0);
  // The ground and the overlay. The circle is missing because the world camera's culling mask
  // leaves out the light layer.
  ASSERT_EQ(screen.size(), 2u);
  const auto& overlay = screen.back().Quad;
  EXPECT_EQ(overlay.Texture, composed);
  EXPECT_NEAR(overlay.Dest.x, 0, 0.5f);
  EXPECT_NEAR(overlay.Dest.y, 0, 0.5f);
  EXPECT_NEAR(overlay.Dest.width, 1280, 0.5f);
  EXPECT_NEAR(overlay.Dest.height, 720, 0.5f);
  // The lit test still answers from the circles.
  EXPECT_TRUE(lights->IsPointLighted({1.9f, 0}));
  EXPECT_FALSE(lights->IsPointLighted({2, 0}));
}

TEST_F(LightSystemOnGpuTest, AResizeTakesANewMaskAndAMinimisedWindowDrawsNoOverlay) {
  Circle({0, 0, 0}, 1);
  lights->RegisterLight({0, 0}, 1, level);
  Step();
  Render::TextureHandle first = MaskHandle();
  Resize({1026, 770});
  Step();
  Render::TextureHandle second = MaskHandle();
  EXPECT_NE(second, first);
  EXPECT_FALSE(backend.IsRenderTarget(first));  // the old mask was given back
  EXPECT_EQ(backend.TextureSize(second), (Engine::Vec2{256, 192}));
  Resize({0, 0});
  Step();
  EXPECT_EQ(lights->LightMask(), nullptr);
  EXPECT_TRUE(backend.LastFrame().empty());
  EXPECT_NE(Render::Camera::Main(World()), lights->RenderCamera());
  Resize({800, 600});
  Step();
  Render::TextureHandle last = MaskHandle();
  EXPECT_EQ(backend.TextureSize(last), (Engine::Vec2{200, 150}));
  lights->Dispose();
  Step();
  for (const auto& d : backend.LastFrame()) EXPECT_EQ(d.Target, 0u);
  EXPECT_FALSE(backend.IsRenderTarget(last));
}

TEST_F(LightSystemOnGpuTest, WithoutTheErasingBlendTheOverlayIsCutOnTheCpu) {
  // Switched off after the system was constructed but before the first light, so the choice
  // between the two ways of composing cannot be fixed in the constructor.
  backend.SetSupportsEraseAlpha(false);
  Circle({0, 0, 0}, 2);
  lights->RegisterLight({0, 0}, 2, level);
  Step();
  EXPECT_FALSE(lights->IsComposedOnGpu());
  ASSERT_NE(lights->LightMask(), nullptr);
  EXPECT_FALSE(lights->LightMask()->IsRenderTarget());
  EXPECT_EQ(MaskAt({0, 0}), 255);
  EXPECT_EQ(MaskAt({3, 0}), 0);
  // Nothing is drawn off screen: the overlay is a plain picture, the circles are not drawn at all.
  for (const auto& d : backend.LastFrame()) EXPECT_EQ(d.Target, 0u);
  auto screen = backend.LastFrameInto(0);
  ASSERT_EQ(screen.size(), 1u);
  // The overlay picture keeps the mask's size, a quarter of the screen each way, rather than the
  // screen's own.
  EXPECT_EQ(backend.TextureSize(screen[0].Quad.Texture), (Engine::Vec2{320, 180}));
}

// --- Light circles in a scene ---

namespace {

class VisionComponentTest : public LightSystemTest {
 protected:
  // Made the way a scene build makes it: injected before it wakes.
  VisionComponent& Light(const char* name, bool activeOnStart, Engine::Vec3 at) {
    World().SetActiveScene(level);
    // Holds back waking until the fields are set and the light system is injected; the two
    // components are then woken by hand below.
    World().BeginBuild();
    auto& object = World().Create(name);
    object.SetPosition(at);
    auto& sprite = object.Add<Render::SpriteRenderer>();
    // Starts hidden, so a test can tell that the light itself switched its sprite on.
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
  // One entry came from waking and one from the start in the first frame.
  EXPECT_EQ(lights->CurrentLights().size(), 2u);  // twice, which the lit test does not mind
  EXPECT_TRUE(lights->IsPointLighted({2, 1}));
  // It grows from nothing to radius × scale factor and fades in.
  EXPECT_LT(object.LocalScale().x, 3);
  Step(12);
  // Radius 2 × scale factor 1.5 = 3, reached within the 13 frames stepped so far.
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
  // Unlike a light active on start, its first frame adds no second entry.
  EXPECT_EQ(lights->CurrentLights().size(), 1u);
  light.GetGameObject().SetActive(false);
  light.GetGameObject().SetActive(true);
  // Switching off leaves the earlier entry in the list and switching on appends another, so the
  // count is not the number of lights now on.
  EXPECT_EQ(lights->CurrentLights().size(), 2u);
}
