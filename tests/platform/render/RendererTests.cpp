/*
 * Checks what the renderer hands to its back end, using a headless engine and a recording back end
 * in place of a window. A test builds objects in the world, steps the engine, then reads the
 * recorded frame as a list of quads in drawing order. Changes made to a camera, sprite or object
 * therefore show in the quads only after the next step. Screen positions count pixels from the
 * bottom left, while source rectangles inside a texture count rows from the top. The camera tests
 * also call the world and screen conversions directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/render/FakeImageDecoder.h"

using namespace Render;
using Engine::Rect;
using Engine::Vec2;

namespace {

// A 1280×720 headless engine with a camera of size 3.6 (100 screen pixels per unit) at the origin.
struct RenderFixture : EngineFixture {
  NullRenderBackend Backend;
  Renderer TheRenderer{*engine, Backend};
  // Not owned: the camera component belongs to its object in the world, which the constructor
  // creates.
  Camera* MainCamera;

  RenderFixture() {
    auto& cameraObject = World().Create("Camera");
    MainCamera = &cameraObject.Add<Camera>();
    // The size is half the visible height, so 7.2 units fill 720 pixels: 720 / 7.2 = 100 pixels
    // per unit. The expected pixel positions in the tests below rest on this.
    MainCamera->SetOrthographicSize(3.6f);
  }

  // The returned reference points at a component owned by the world, so it must not be used once
  // the object is destroyed. A null sprite is accepted, which one test uses for a renderer with
  // nothing to draw.
  SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<const Sprite> sprite, Engine::Vec3 at = {}) {
    auto& object = World().Create(name);
    object.SetPosition(at);
    auto& r = object.Add<SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    return r;
  }
  std::vector<QuadDraw> Quads() {
    std::vector<QuadDraw> out;
    for (auto& d : Backend.LastFrame()) out.push_back(d.Quad);
    return out;
  }
};

std::shared_ptr<const Sprite> SpriteOf(int w, int h, Vec2 pivot) {
  return Sprite::FromTexture(std::make_shared<const Texture>(w, h), pivot);
}

}  // namespace

TEST(Camera, MapsWorldToScreenPixelsAndBack) {
  RenderFixture f;
  f.MainCamera->GetGameObject().SetPosition({1, 2, -10});
  Engine::ScreenSize screen{1280, 720};
  EXPECT_FLOAT_EQ(f.MainCamera->PixelsPerUnit(screen), 100);
  // The point lies one unit right of the camera and one below it: x = 640 + 100 * (2 - 1) = 740
  // and y = 360 + 100 * (1 - 2) = 260. A smaller y is lower on the screen.
  Vec2 p = f.MainCamera->WorldToScreen({2, 1, 0}, screen);
  EXPECT_FLOAT_EQ(p.x, 740);
  EXPECT_FLOAT_EQ(p.y, 260);
  Engine::Vec3 back = f.MainCamera->ScreenToWorld(p, screen);
  EXPECT_FLOAT_EQ(back.x, 2);
  EXPECT_FLOAT_EQ(back.y, 1);
}

TEST(Camera, AnEmptyScreenDoesNotDivideByZero) {
  RenderFixture f;
  Engine::ScreenSize none{0, 0};
  // Zero pixels per unit is the answer for an empty screen, so the way back to world units must
  // not divide by it.
  EXPECT_EQ(f.MainCamera->PixelsPerUnit(none), 0);
  Engine::Vec3 w = f.MainCamera->ScreenToWorld({10, 10}, none);
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
  f.engine->NotifyScreenSize(none);
  f.AddSprite("S", SpriteOf(10, 10, Sprite::PivotCenter));
  f.Step();
  EXPECT_TRUE(f.Backend.LastFrame().empty());
  // The frame still counts as drawn although it holds no quads.
  EXPECT_EQ(f.Backend.FramesDrawn(), 1);
}

TEST(Renderer, PlacesSpritesByPivotThroughTheCamera) {
  RenderFixture f;
  f.AddSprite("LowerLeft", SpriteOf(200, 100, Sprite::PivotLowerLeft), {1, 1, 0});
  f.AddSprite("Centred", SpriteOf(200, 100, Sprite::PivotCenter), {-1, 0, 0});
  f.Step();
  auto quads = f.Quads();
  ASSERT_EQ(quads.size(), 2u);
  // Layer, order and depth tie here, so creation order decides which quad comes first. A
  // lower-left pivot puts the quad's corner on the object: 640 + 100 * 1 = 740, 360 + 100 * 1 =
  // 460.
  EXPECT_EQ(quads[0].Dest, (Rect{740, 460, 200, 100}));
  // A centre pivot moves the corner back by half the size: 640 - 100 - 100 = 440 and 360 + 0 - 50
  // = 310.
  EXPECT_EQ(quads[1].Dest, (Rect{440, 310, 200, 100}));
  EXPECT_EQ(quads[0].Source, (Rect{0, 0, 200, 100}));
}

TEST(Renderer, SourceRectsCountTextureRowsFromTheTop) {
  RenderFixture f;
  auto texture = std::make_shared<const Texture>(64, 64);
  // The lower-left 16×16 of the texture is its bottom rows: 48..64 from the top.
  f.AddSprite("Corner", std::make_shared<const Sprite>(texture, Rect{0, 0, 16, 16}, Sprite::PivotCenter));
  f.Step();
  ASSERT_EQ(f.Quads().size(), 1u);
  EXPECT_EQ(f.Quads()[0].Source, (Rect{0, 48, 16, 16}));
}

TEST(Renderer, SortsByLayerThenOrderThenFarToNearThenCreation) {
  RenderFixture f;
  f.TheRenderer.SetSortingLayers({"Background", "Default", "Top"});
  auto sprite = SpriteOf(10, 10, Sprite::PivotCenter);
  auto& top = f.AddSprite("Top", sprite);
  top.SetSortingLayer("Top");
  auto& near = f.AddSprite("Near", sprite, {0, 0, 1});
  auto& far = f.AddSprite("Far", sprite, {0, 0, 5});
  auto& ordered = f.AddSprite("Ordered", sprite, {0, 0, 9});
  ordered.SetSortingOrder(1);
  auto& background = f.AddSprite("Background", sprite);
  background.SetSortingLayer("Background");
  auto& unknown = f.AddSprite("Unknown", sprite);  // an unlisted layer draws on the first
  unknown.SetSortingLayer("Nowhere");
  auto& sameAsNear = f.AddSprite("SameAsNear", sprite, {0, 0, 1});

  // Background and Unknown tie on the first layer and keep creation order. Far (z 5) precedes Near
  // and SameAsNear (both z 1), and Ordered comes after them despite its z of 9, because sorting
  // order outranks depth.
  std::vector<SpriteRenderer*> expected{&background, &unknown, &far, &near, &sameAsNear, &ordered, &top};
  // Alpha marks the expected place, 0.1 for the first draw up to 0.7 for the last. It starts above
  // zero because a fully clear sprite is not drawn at all.
  for (size_t i = 0; i < expected.size(); ++i)
    expected[i]->SetColor({1, 1, 1, static_cast<float>(i + 1) / 10});
  f.Step();
  auto quads = f.Quads();
  ASSERT_EQ(quads.size(), expected.size());
  for (size_t i = 0; i < quads.size(); ++i)
    EXPECT_FLOAT_EQ(quads[i].Tint.a, static_cast<float>(i + 1) / 10) << "draw " << i;
}

// The renderer keeps last frame's order; each change must still show in the very next frame.
TEST(Renderer, TheDrawingOrderFollowsChangesFromFrameToFrame) {
  RenderFixture f;
  auto sprite = SpriteOf(10, 10, Sprite::PivotLowerLeft);
  std::map<std::string, SpriteRenderer*> r;
  // Each sprite stands at its own x, which names it in the draws.
  auto add = [&](const std::string& name, float z) {
    // The size is read before the new entry is inserted, since an assignment evaluates its right
    // side first, so a, b, c and d get x 0, 1, 2 and 3. An add after an erase could repeat an x
    // and make two names match one draw.
    r[name] = &f.AddSprite(name, sprite, {static_cast<float>(r.size()), 0, z});
  };
  for (auto [name, z] : {std::pair{"a", 1.0f}, {"b", 2.0f}, {"c", 3.0f}}) add(name, z);
  // Turns the frame back into names by matching each quad's left edge with 640 + 100 * x, which is
  // exact for these whole numbers and the lower-left pivot. It reads through every pointer in the
  // map, so a destroyed sprite must be erased from it before the next call.
  auto drawn = [&] {
    std::string names;
    for (const auto& q : f.Quads())
      for (auto& [name, renderer] : r)
        if (q.Dest.x == 640 + 100 * renderer->GetGameObject().Position().x) names += name;
    return names;
  };
  struct Case {
    const char* Name;
    std::function<void()> Change;
    std::string Drawn;
  };
  const Case cases[] = {
      {"nothing", [] {}, "cba"},
      {"a sent far", [&] { r["a"]->GetGameObject().SetLocalPosition({0, 0, 5}); }, "acb"},
      {"b hidden", [&] { r["b"]->GetGameObject().SetActive(false); }, "ac"},
      {"b shown on a higher order", [&] {
         r["b"]->GetGameObject().SetActive(true);
         r["b"]->SetSortingOrder(1);
       }, "acb"},
      {"d made", [&] { add("d", 4); }, "adcb"},
      {"c destroyed", [&] { f.World().DestroyImmediate(r["c"]->GetGameObject()); r.erase("c"); }, "adb"},
      {"d switched off", [&] { r["d"]->SetEnabled(false); }, "ab"},
      {"a made clear", [&] { r["a"]->SetColor({1, 1, 1, 0}); }, "b"},
      {"both back", [&] { r["a"]->SetColor({1, 1, 1, 1}); r["d"]->SetEnabled(true); }, "adb"},
  };
  // The cases build on one another: each starts from the state the previous one left, so their
  // order matters.
  for (const auto& k : cases) {
    k.Change();
    f.Step();
    EXPECT_EQ(drawn(), k.Drawn) << k.Name;
  }
}

TEST(Renderer, SkipsWhatCannotShowAndMirrorsNegativeScales) {
  RenderFixture f;
  auto sprite = SpriteOf(100, 100, Sprite::PivotLowerLeft);
  f.AddSprite("Disabled", sprite).SetEnabled(false);
  f.AddSprite("Invisible", sprite).SetColor({1, 1, 1, 0});
  f.AddSprite("NoSprite", nullptr);
  f.AddSprite("Inactive", sprite).GetGameObject().SetActive(false);
  auto& mirrored = f.AddSprite("Mirrored", sprite);
  mirrored.GetGameObject().SetLocalScale({-1, 1, 1});
  // With the renderer's own flip off, the flip expected in the quad can come only from the
  // negative scale.
  mirrored.SetFlipX(false);
  f.Step();
  auto quads = f.Quads();
  ASSERT_EQ(quads.size(), 1u);
  // Mirrored about its pivot: it now extends to the left of the object.
  EXPECT_EQ(quads[0].Dest, (Rect{540, 360, 100, 100}));
  EXPECT_TRUE(quads[0].FlipX);
}

TEST(Renderer, NoCameraDrawsNoWorld) {
  RenderFixture f;
  f.MainCamera->SetEnabled(false);
  f.AddSprite("S", SpriteOf(10, 10, Sprite::PivotCenter));
  f.Step();
  EXPECT_TRUE(f.Backend.LastFrame().empty());
}

TEST(Renderer, UploadsTexturesOnceAgainAfterAChangeAndReleasesThemWhenUnused) {
  RenderFixture f;
  FakeImageDecoder decoder;
  auto texture = std::make_shared<Texture>(4, 4);
  auto& r = f.AddSprite("S", Sprite::FromTexture(texture, Sprite::PivotCenter));
  // The second frame draws the same unchanged texture, which must not leave a second live copy.
  f.Step(2);
  EXPECT_EQ(f.Backend.LiveTextureCount(), 1);
  TextureHandle first = f.Quads().at(0).Texture;

  ASSERT_TRUE(texture->LoadImage(decoder, FakeImage("8 2 0 0 0 255")));
  // The picture grew from 4×4 to 8×2, so a new sprite is made to cover its new size.
  r.SetSprite(Sprite::FromTexture(texture, Sprite::PivotCenter));
  f.Step();
  TextureHandle second = f.Quads().at(0).Texture;
  EXPECT_NE(second, first);
  EXPECT_EQ(f.Backend.TextureSize(second), (Vec2{8, 2}));
  // Still one: the handle of the old contents was released when the new one replaced it.
  EXPECT_EQ(f.Backend.LiveTextureCount(), 1);

  // Both the renderer's sprite and the test's own pointer must let go before the texture counts as
  // unused; the next frame then releases it.
  r.SetSprite(nullptr);
  texture.reset();
  f.Step();
  EXPECT_EQ(f.Backend.LiveTextureCount(), 0);
}

TEST(Renderer, ClearsWithTheMainCameraBackground) {
  RenderFixture f;
  f.MainCamera->SetBackgroundColor({0.2f, 0.3f, 0.4f, 1});
  f.Step();
  EXPECT_EQ(f.Backend.LastClearColor(), (Engine::Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_EQ(f.Backend.OutputSize(), (Engine::ScreenSize{1280, 720}));
}
