// What the renderer shows of materials and overrides, how a renderer covers the world, and that
// every change to a sprite renderer reaches the next frame's draws.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/render/ExpectedDraws.h"

using namespace Render;
using Engine::Color;
using Engine::Rect;

namespace {

constexpr int32_t ColorId = ShaderParameters::ColorId;
constexpr int32_t FlashId = ShaderParameters::FlashId;

// 100 screen pixels per unit, the camera at the origin.
struct DrawFixture : EngineFixture {
  // The renderer below refers to this, so it has to be declared first and go last.
  NullRenderBackend Backend;
  Renderer TheRenderer{*engine, Backend};
  // Ten pixels square with the pivot at its lower left. Unscaled it draws 10 pixels wide, a width
  // that later tests use to recognise it.
  std::shared_ptr<const Sprite> Square = Sprite::FromTexture(std::make_shared<const Texture>(10, 10), Sprite::PivotLowerLeft);

  DrawFixture() { World().Create("Camera").Add<Camera>().SetOrthographicSize(3.6f); }
  SpriteRenderer& Add(const std::string& name, Engine::Vec3 at = {}) {
    auto& object = World().Create(name);
    object.SetPosition(at);
    auto& r = object.Add<SpriteRenderer>();
    r.SetSprite(Square);
    return r;
  }
  // Copies the quads of the last frame in drawing order. Nothing is filtered by target, as no
  // camera here draws into a texture.
  std::vector<QuadDraw> Quads() {
    std::vector<QuadDraw> out;
    for (const auto& d : Backend.LastFrame()) out.push_back(d.Quad);
    return out;
  }
};

// Makes a new material on each call, so two renderers share one only when a test passes the same
// pointer to both.
std::shared_ptr<Material> Interactable() { return std::make_shared<Material>(Shader::Find(Shader::InteractableName)); }

}  // namespace

// A parameter is looked up in the renderer's own overrides first, then in its material, then in
// the shader's defaults. Here a gets 0.3 from its override, b gets 0.1 from the shared material,
// and b's colour falls through to the default white.
TEST(SpriteRenderer, OverridesSitOverTheSharedMaterialOfOneRendererOnly) {
  DrawFixture f;
  auto shared = Interactable();
  auto& a = f.Add("A");
  auto& b = f.Add("B");
  a.Materials().SetShared(shared);
  b.Materials().SetShared(shared);
  PropertyBlock block;
  a.GetPropertyBlock(block);
  EXPECT_TRUE(block.IsEmpty());
  block.SetFloat(FlashId, 0.3f);
  a.SetPropertyBlock(block);
  // Set after the override, so a would show 0.1 if the latest write won instead of the nearest
  // one.
  shared->SetFloat(FlashId, 0.1f);
  EXPECT_EQ(a.ParameterValue(FlashId).x, 0.3f);
  EXPECT_EQ(b.ParameterValue(FlashId).x, 0.1f) << "the shared value";
  EXPECT_EQ(b.ParameterValue(ColorId), (ShaderVector{1, 1, 1, 1})) << "the shader's default";
  PropertyBlock readBack;
  a.GetPropertyBlock(readBack);
  EXPECT_EQ(readBack, block);
  EXPECT_TRUE(a.ReadsParameter(FlashId));
  EXPECT_EQ(a.Type(), RendererType::Sprite);
  // A plain renderer reads no parameter, whatever it is told.
  auto& plain = f.Add("Plain");
  plain.SetPropertyBlock(block);
  EXPECT_FALSE(plain.ReadsParameter(FlashId));
  // The override is stored and can be read back even though no shader makes use of it.
  EXPECT_EQ(plain.ParameterValue(FlashId).x, 0.3f);
}

// All cases run on the same renderer, so each block replaces the one from the case before. After
// "one id fewer" only _HighlightU is left, "another id" must drop that in turn, and the empty
// block at the end must leave no override at all.
TEST(SpriteRenderer, ApplyingABlockReplacesEveryOverrideWhateverItHeldBefore) {
  DrawFixture f;
  auto& r = f.Add("A");
  r.Materials().SetShared(Interactable());
  const int32_t u = PropertyToId("_HighlightU");
  PropertyBlock both;
  both.SetFloat(FlashId, 0.3f);
  both.SetFloat(u, 0.5f);
  r.SetPropertyBlock(both);
  struct Case {
    const char* Name;
    std::vector<std::pair<int32_t, float>> Values;
  };
  const Case cases[] = {
      {"the same ids, new values", {{FlashId, 0.1f}, {u, -0.2f}}},
      {"the same ids the other way round", {{u, 0.25f}, {FlashId, 0.2f}}},
      {"one id fewer", {{u, 0.75f}}},
      {"another id", {{ColorId, 0.5f}}},
      {"none", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PropertyBlock block;
    // Values are set in the order listed. Order counts when blocks are compared, so the swapped
    // case checks that the renderer takes over the new order too.
    for (const auto& [id, value] : c.Values) block.SetFloat(id, value);
    r.SetPropertyBlock(block);
    PropertyBlock readBack;
    r.GetPropertyBlock(readBack);
    EXPECT_EQ(readBack, block);
    // Looks past the read-back: an id missing from the block must be missing from the renderer's
    // overrides as well, not just read as 0.
    for (int32_t id : {FlashId, u, ColorId}) EXPECT_EQ(r.PropertyOverrides().Has(id), block.Has(id));
  }
}

TEST(SpriteRenderer, WorldBoundsFollowPivotScaleAndTurn) {
  // 200 × 100 pixels at 100 per unit: 2 × 1 units.
  auto texture = std::make_shared<const Texture>(200, 100);
  struct Case {
    const char* Name;
    Engine::Vec2 Pivot;
    Engine::Vec3 At;
    Engine::Vec3 Scale;
    float Degrees;
    bool HasSprite;
    Rect Expected;
  };
  // The box is worked out from the pivot: centred at (1, 1), 2 × 1 units reach from (0, 0.5) to
  // (2, 1.5). Mirroring a sprite with its pivot at the lower left puts it on the other side of the
  // object, from -2 to 0, with the width still positive. A quarter turn swaps width and height.
  // Without a sprite the box is empty and lies at the object's position.
  const Case cases[] = {
      {"centred", Sprite::PivotCenter, {1, 1, 0}, {1, 1, 1}, 0, true, {0, 0.5f, 2, 1}},
      {"lower-left, stretched", Sprite::PivotLowerLeft, {0, 0, 5}, {2, 1, 1}, 0, true, {0, 0, 4, 1}},
      {"mirrored", Sprite::PivotLowerLeft, {0, 0, 0}, {-1, 1, 1}, 0, true, {-2, 0, 2, 1}},
      {"turned a quarter", Sprite::PivotCenter, {0, 0, 0}, {1, 1, 1}, 90, true, {-0.5f, -1, 1, 2}},
      {"no sprite", Sprite::PivotCenter, {3, 4, 0}, {1, 1, 1}, 0, false, {3, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    auto& object = f.World().Create(c.Name);
    object.SetPosition(c.At);
    object.SetLocalScale(c.Scale);
    object.SetLocalRotation(Engine::Quat::FromZDegrees(c.Degrees));
    auto& r = object.Add<SpriteRenderer>();
    if (c.HasSprite) r.SetSprite(Sprite::FromTexture(texture, c.Pivot));
    Rect box = r.WorldBounds();
    // A tolerance is needed because the turned case goes through a rotation, which does not give
    // exact floats.
    EXPECT_NEAR(box.x, c.Expected.x, 1e-5) << c.Name;
    EXPECT_NEAR(box.y, c.Expected.y, 1e-5) << c.Name;
    EXPECT_NEAR(box.width, c.Expected.width, 1e-5) << c.Name;
    EXPECT_NEAR(box.height, c.Expected.height, 1e-5) << c.Name;
  }
}

TEST(Renderer, TintsByTheMaterialsColourTimesTheRenderersOwn) {
  DrawFixture f;
  auto shared = Interactable();
  auto& r = f.Add("Tinted");
  r.SetColor({0.5f, 1, 1, 1});
  r.Materials().SetShared(shared);
  shared->SetColor(ColorId, {1, 0.5f, 1, 0.5f});
  f.Step();
  ASSERT_EQ(f.Quads().size(), 1u);
  // Channel by channel: red 0.5 × 1, green 1 × 0.5, blue 1 × 1, alpha 1 × 0.5.
  EXPECT_EQ(f.Quads()[0].Tint, (Color{0.5f, 0.5f, 1, 0.5f}));

  // An override of the alpha alone, as a fade does: white at alpha 0 hides the sprite.
  PropertyBlock block;
  r.GetPropertyBlock(block);
  block.SetColor(ColorId, {1, 1, 1, 0});
  r.SetPropertyBlock(block);
  f.Step();
  // At alpha 0 no quad is sent at all, rather than an invisible one.
  EXPECT_TRUE(f.Quads().empty());
  block.SetColor(ColorId, {1, 1, 1, 0.25f});
  r.SetPropertyBlock(block);
  f.Step();
  ASSERT_EQ(f.Quads().size(), 1u);
  // The override takes the place of the material's colour and is not multiplied with it: green is
  // back at 1, though the material still says 0.5. The renderer's own red of 0.5 still applies.
  EXPECT_EQ(f.Quads()[0].Tint, (Color{0.5f, 1, 1, 0.25f}));

  // A material whose shader has no "_Color" leaves the colour as it is.
  auto& plain = f.Add("Plain", {1, 0, 0});
  plain.Materials().SetShared(std::make_shared<Material>(Shader::Find(Shader::DefaultName)));
  // The block still holds a _Color with alpha 0.25, and the tint must ignore it.
  plain.SetPropertyBlock(block);
  f.Step();
  ASSERT_EQ(f.Quads().size(), 2u);
  EXPECT_EQ(f.Quads()[1].Tint, Color::White());
}

TEST(Renderer, AFlashIsAWhiteAdditivePassOverTheSpriteAtItsStrength) {
  DrawFixture f;
  auto& r = f.Add("Lit", {1, 1, 0});
  r.Materials().SetShared(Interactable());
  r.SetColor({1, 1, 1, 0.5f});
  f.Step();
  ASSERT_EQ(f.Quads().size(), 1u) << "no flash at 0";
  PropertyBlock block;
  block.SetFloat(FlashId, 0.35f);
  r.SetPropertyBlock(block);
  f.Step();
  // Quads returns a copy, and the two references that follow point into it, so it has to be kept
  // in a local.
  auto quads = f.Quads();
  ASSERT_EQ(quads.size(), 2u);
  const QuadDraw& sprite = quads[0];
  const QuadDraw& flash = quads[1];
  EXPECT_EQ(sprite.Blend, BlendMode::Alpha);
  EXPECT_EQ(flash.Blend, BlendMode::Additive);
  EXPECT_EQ(flash.Dest, sprite.Dest);
  EXPECT_EQ(flash.Source, sprite.Source);
  EXPECT_NE(flash.Texture, sprite.Texture) << "a white picture of the sprite, not the sprite";
  EXPECT_EQ(f.Backend.TextureSize(flash.Texture), f.Backend.TextureSize(sprite.Texture));
  EXPECT_FLOAT_EQ(flash.Tint.a, 0.35f * 0.5f);
  // Alpha is set to 1 for the comparison, as only the colour channels are meant here.
  EXPECT_EQ((Color{flash.Tint.r, flash.Tint.g, flash.Tint.b, 1}), Color::White());

  // The white picture goes with the flash's sprite.
  block.SetFloat(FlashId, 0);
  r.SetPropertyBlock(block);
  r.SetSprite(nullptr);
  // The fixture holds the sprite as well, and through it the picture. With the renderer and the
  // fixture both letting go, the picture and its white twin lose their last user.
  f.Square.reset();
  f.Step(2);
  EXPECT_EQ(f.Backend.LiveTextureCount(), 0);
}

TEST(Renderer, AnOverrideAndAnotherChangeInOneFrameBothShow) {
  // An override alone has only the material read again; mixed in one frame with a change of the
  // sprite, in either order, both must show.
  DrawFixture f;
  auto& r = f.Add("Lit");
  r.Materials().SetShared(Interactable());
  auto wide = Sprite::FromTexture(std::make_shared<const Texture>(50, 10), Sprite::PivotLowerLeft);
  f.Step();
  PropertyBlock block;
  block.SetFloat(FlashId, 0.35f);
  // The sprite first and the override second; further down the same two changes come the other way
  // round.
  r.SetSprite(wide);
  r.SetPropertyBlock(block);
  f.Step();
  ASSERT_EQ(f.Quads().size(), 2u) << "the sprite and its flash";
  EXPECT_EQ(f.Quads()[0].Dest.width, 50);
  // The flash must take over the new width too, not keep that of the old sprite.
  EXPECT_EQ(f.Quads()[1].Dest, f.Quads()[0].Dest);

  block.SetFloat(FlashId, 0);
  r.SetPropertyBlock(block);
  // If the override set just before led to the material alone being read again, the quad would
  // stay 50 wide.
  r.SetSprite(f.Square);
  f.Step();
  ASSERT_EQ(f.Quads().size(), 1u);
  EXPECT_EQ(f.Quads()[0].Dest.width, 10);

  // An override alone keeps the sprite and its place in the order.
  r.SetSortingOrder(1);
  f.Add("Under", {0, 0, -1});
  f.Step();
  block.SetColor(ColorId, {1, 1, 1, 0.5f});
  r.SetPropertyBlock(block);
  f.Step();
  ASSERT_EQ(f.Quads().size(), 2u);
  EXPECT_EQ(f.Quads()[1].Tint.a, 0.5f) << "still drawn last, tinted";
  EXPECT_EQ(f.Quads()[1].Dest.width, 10);
}

TEST(Renderer, EveryChangeToASpriteRendererShowsInTheNextFrame) {
  DrawFixture f;
  auto& r = f.Add("S");
  auto& other = f.Add("Other", {0, 0, -1});  // nearer: drawn after S
  f.Step();
  ASSERT_EQ(f.Quads().size(), 2u);
  // Picks out the quads of S by width: the other sprite is scaled by 2 and draws 20 wide, while S
  // draws 10 or, with the wide sprite, 50. A change that made S 20 wide would break this filter.
  auto drawsOfS = [&] {
    std::vector<QuadDraw> out;
    for (const auto& q : f.Quads())
      if (q.Dest.width != 20) out.push_back(q);  // Other keeps the 10-pixel square
    return out;
  };
  auto wide = Sprite::FromTexture(std::make_shared<const Texture>(50, 10), Sprite::PivotLowerLeft);
  auto red = Interactable();
  red->SetColor(ColorId, {1, 0, 0, 1});
  other.GetGameObject().SetLocalScale({2, 2, 1});
  // Takes in the scaling before the cases start, so each case adds nothing but its own change to
  // the next frame.
  f.Step();
  struct Case {
    const char* Name;
    std::function<void()> Change;
    std::function<void()> Check;
  };
  // The changes pile up on one renderer, so the later checks rely on the earlier cases: the alpha
  // of 0.5 in the material checks comes from "colour", and the width of 50 from "sprite".
  const Case cases[] = {
      {"colour", [&] { r.SetColor({1, 1, 1, 0.5f}); }, [&] { EXPECT_EQ(drawsOfS().at(0).Tint.a, 0.5f); }},
      {"flip", [&] { r.SetFlipY(true); }, [&] { EXPECT_TRUE(drawsOfS().at(0).FlipY); }},
      {"sprite", [&] { r.SetSprite(wide); }, [&] { EXPECT_EQ(drawsOfS().at(0).Dest, (Rect{640, 360, 50, 10})); }},
      {"order in layer", [&] { r.SetSortingOrder(1); }, [&] { EXPECT_EQ(f.Quads().at(1).Dest.width, 50); }},
      {"layer list", [&] {
         // Layers draw in the order of the list, so "Top" goes first, at index 0. The layer counts
         // before the order in the layer, which is still 1 from the case above.
         f.TheRenderer.SetSortingLayers({"Top", "Default"});
         r.SetSortingLayer("Top");
       }, [&] { EXPECT_EQ(f.Quads().at(0).Dest.width, 50); }},
      {"material", [&] { r.Materials().SetShared(red); }, [&] { EXPECT_EQ(drawsOfS().at(0).Tint, (Color{1, 0, 0, 0.5f})); }},
      {"own copy changed", [&] { r.Materials().Own()->SetColor(ColorId, {0, 1, 0, 1}); },
       [&] { EXPECT_EQ(drawsOfS().at(0).Tint, (Color{0, 1, 0, 0.5f})); }},
      {"switched off on a hidden object", [&] {
         // Switching off happens while the object is inactive, and activating the object again
         // must not bring the renderer back.
         r.GetGameObject().SetActive(false);
         r.SetEnabled(false);
         r.GetGameObject().SetActive(true);
       }, [&] { EXPECT_TRUE(drawsOfS().empty()); }},
      {"switched on", [&] { r.SetEnabled(true); }, [&] { EXPECT_EQ(drawsOfS().size(), 1u); }},
      {"moved and turned", [&] {
         r.GetGameObject().SetPosition({1, 0, 0});
         r.GetGameObject().SetLocalRotation(Engine::Quat::FromZDegrees(30));
       }, [&] {
         // One unit to the right of the middle: 640 + 100.
         EXPECT_EQ(drawsOfS().at(0).Dest.x, 740);
         EXPECT_FLOAT_EQ(drawsOfS().at(0).RotationDegrees, 30);
       }},
      {"turned back", [&] { r.GetGameObject().SetLocalRotation(Engine::Quat::Identity()); },
       [&] { EXPECT_EQ(drawsOfS().at(0).RotationDegrees, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change();
    f.Step();
    c.Check();
  }
}

// The renderer keeps what it draws apart from the renderers; whatever changes, a frame must draw
// exactly what the renderers themselves say, in the order they say, as worked out here afresh.
TEST(Renderer, DrawsWhatTheRenderersSayAfterAnyMixOfChanges) {
  DrawFixture f;
  // "Unlisted" is left out of this list on purpose of the mix below, where renderers are put on it
  // as well.
  f.TheRenderer.SetSortingLayers({"Back", "Default", "Front"});
  const char* layers[] = {"Back", "Default", "Front", "Unlisted"};
  std::vector<std::shared_ptr<const Sprite>> sprites{
      f.Square, Sprite::FromTexture(std::make_shared<const Texture>(30, 20), Sprite::PivotCenter), nullptr};
  // A fixed seed gives the same sequence on each run, so a frame number from a failure can be
  // reproduced.
  std::mt19937 random(11);
  // Gives a number from 0 to n - 1; n must be above 0.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // The renderers that are alive now. Changes are picked from here, so a destroyed one has to
  // leave the list at once.
  std::vector<SpriteRenderer*> all;
  auto make = [&] {
    // Names come from the present count and can repeat after a removal; nothing looks a sprite up
    // by name. All start at depth 0, so many of them tie and the order among equals is checked
    // too.
    auto& r = f.Add("S" + std::to_string(all.size()), {static_cast<float>(pick(5)), static_cast<float>(pick(5)), 0});
    all.push_back(&r);
  };
  for (int i = 0; i < 12; ++i) make();
  Camera& camera = *f.World().FindByName("Camera")->Get<Camera>();
  const Engine::ScreenSize screen{1280, 720};

  auto expected = [&] { return RenderTest::ExpectedDraws(f.World(), f.TheRenderer, camera, screen); };

  // Sixty frames with four changes each. Several changes can hit the same renderer between two
  // frames, and the frame has to show the sum of them.
  for (int frame = 0; frame < 60; ++frame) {
    for (int change = 0; change < 4; ++change) {
      SpriteRenderer& r = *all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
      Engine::GameObject& o = r.GetGameObject();
      switch (pick(12)) {
        // One time in three the alpha is 0, which should take the quad out of the frame.
        case 0: r.SetColor({1, 0.5f, 1, pick(3) == 0 ? 0.0f : 0.5f}); break;
        case 1: r.SetSortingOrder(pick(3)); break;
        case 2: r.SetSortingLayer(layers[pick(4)]); break;
        case 3: r.SetFlipX(pick(2) == 0); break;
        case 4: r.SetSprite(sprites[static_cast<size_t>(pick(3))]); break;
        case 5: o.SetActive(pick(3) != 0); break;
        case 6: r.SetEnabled(pick(3) != 0); break;
        case 7: o.SetLocalPosition({static_cast<float>(pick(5)), static_cast<float>(pick(5)), static_cast<float>(pick(4))}); break;
        // Half the time mirrored in x, and one time in six flattened to no height.
        case 8: o.SetLocalScale({pick(2) == 0 ? -1.0f : 1.0f, pick(6) == 0 ? 0.0f : 2.0f, 1}); break;
        case 9: o.SetLocalRotation(Engine::Quat::FromZDegrees(static_cast<float>(pick(4) * 30))); break;
        case 10: o.SetLayer(pick(3)); break;
        case 11:
          if (pick(2) == 0) {
            make();
          } else if (all.size() > 4) {
            f.World().DestroyImmediate(o);
            // r and o refer to something destroyed by now; only the address is used, to strike it
            // off the list.
            std::erase(all, &r);
          }
          break;
      }
    }
    // In each tenth frame, starting with frame 9, the camera sees layers 0 and 2 but not 1. The
    // next frame goes back to everything, so the hidden sprites must return with the changes made
    // meanwhile.
    camera.SetCullingMask(frame % 10 == 9 ? 0b101 : Camera::Everything);
    f.Step();
    auto want = expected();
    auto got = f.Quads();
    // Stops the test on a different count, since the loop below indexes both lists.
    ASSERT_EQ(got.size(), want.size()) << "frame " << frame;
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(frame) + ", draw " + std::to_string(i));
      EXPECT_EQ(got[i].Dest, want[i].Dest);
      EXPECT_EQ(got[i].Source, want[i].Source);
      EXPECT_EQ(got[i].Tint, want[i].Tint);
      EXPECT_EQ(got[i].FlipX, want[i].FlipX);
      EXPECT_EQ(got[i].FlipY, want[i].FlipY);
      EXPECT_EQ(got[i].RotationDegrees, want[i].RotationDegrees);
      EXPECT_EQ(got[i].Pivot, want[i].Pivot);
    }
  }
}
