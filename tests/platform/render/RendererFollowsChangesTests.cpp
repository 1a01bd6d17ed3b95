// The renderer keeps each sprite's quad from frame to frame and writes again only what changed; a
// frame must still draw exactly what the objects, the renderers and the cameras say, whatever
// changed since the frame before and however the change reached the sprite.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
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
#include "tests/platform/render/FakeImageDecoder.h"

using namespace Render;
using Engine::GameObject;
using Engine::Vec3;

namespace {

// Compares two lists of quads in drawing order. The sizes must match first, because the loop
// indexes both lists; a mismatch ends this helper but not the test that called it. Blend and
// texture are not compared with the expected quad: the blend must be Alpha and the handle must not
// be 0.
void ExpectSameDraws(const std::vector<QuadDraw>& got, const std::vector<QuadDraw>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("draw " + std::to_string(i));
    EXPECT_EQ(got[i].Dest, want[i].Dest);
    EXPECT_EQ(got[i].Source, want[i].Source);
    EXPECT_EQ(got[i].Tint, want[i].Tint);
    EXPECT_EQ(got[i].FlipX, want[i].FlipX);
    EXPECT_EQ(got[i].FlipY, want[i].FlipY);
    EXPECT_EQ(got[i].RotationDegrees, want[i].RotationDegrees);
    EXPECT_EQ(got[i].Pivot, want[i].Pivot);
    EXPECT_EQ(got[i].Blend, BlendMode::Alpha);
    EXPECT_NE(got[i].Texture, 0u);
  }
}

// Destroys a renderer in the middle of a frame, from another object's update, when told to.
struct Remover final : Engine::Component {
  // Null means there is nothing to do, so a test arms the component by setting this before a Step.
  SpriteRenderer* Target = nullptr;
  void Update() override {
    if (!Target) return;
    GetWorld().DestroyImmediate(Target->GetGameObject());
    // The renderer is gone with its object. Without this reset the next update would follow a
    // dangling pointer.
    Target = nullptr;
  }
};

// A grandparent with a sprite right below it and a parent with three sprites below it (one on
// layer 1, one with a material that reads its colour), a sprite on its own, and one object with
// two sprite renderers.
struct Scene : EngineFixture {
  NullRenderBackend Backend;
  // Built after the backend it refers to and destroyed before it.
  Renderer TheRenderer{*engine, Backend};
  Camera* Main = nullptr;
  Camera* Target = nullptr;
  // Kept non-const so that a test can load new pixels into it. It must come before Square, whose
  // initialiser uses it.
  std::shared_ptr<Texture> Picture = std::make_shared<Texture>(10, 10);
  std::shared_ptr<const Sprite> Square = Sprite::FromTexture(Picture, Sprite::PivotLowerLeft);
  std::shared_ptr<const Sprite> Wide =
      Sprite::FromTexture(std::make_shared<const Texture>(40, 10), Sprite::PivotCenter);
  std::shared_ptr<Material> Tinting = std::make_shared<Material>(Shader::Find(Shader::InteractableName));
  // The world holds these objects and components; the pointers only observe them. Once a test has
  // destroyed one, its pointer must be set again before it is used.
  GameObject* Root = nullptr;
  GameObject* Parent = nullptr;
  SpriteRenderer* Near = nullptr;
  SpriteRenderer* A = nullptr;
  SpriteRenderer* B = nullptr;
  SpriteRenderer* Tinted = nullptr;
  SpriteRenderer* Alone = nullptr;
  SpriteRenderer* TwinFront = nullptr;
  SpriteRenderer* TwinBack = nullptr;
  Remover* Removing = nullptr;

  // The sprites get different depths, with Alone the farthest at 3 and B next at 2, so the order
  // of drawing is under test along with the places.
  Scene() {
    auto& cameraObject = World().Create("Camera");
    cameraObject.SetPosition({0, 0, -10});
    Main = &cameraObject.Add<Camera>();
    Main->SetOrthographicSize(3.6f);
    Root = &World().Create("Root");
    Root->SetLocalPosition({0.5f, 0.25f, 0});
    Parent = &World().Create("Parent", Root);
    Near = &AddSprite("Near", Root, {-1, 0.5f, 0.5f});
    A = &AddSprite("A", Parent, {1, 0, 1});
    B = &AddSprite("B", Parent, {-1, 1, 2});
    // The one sprite outside layer 0, so a culling mask of ~2, which lacks bit 1, hides it and
    // leaves the rest.
    B->GetGameObject().SetLayer(1);
    Tinted = &AddSprite("Tinted", Parent, {0, -1, 0});
    Tinted->Materials().SetShared(Tinting);
    Alone = &AddSprite("Alone", nullptr, {-2, -2, 3});
    auto& twins = World().Create("Twins");
    twins.SetPosition({2, 2, 0});
    // Both renderers sit on one object, so a single move or turn has to reach two quads. They
    // share a depth, and the sorting order of 1 puts TwinFront on top.
    TwinBack = &twins.Add<SpriteRenderer>();
    TwinBack->SetSprite(Square);
    TwinFront = &twins.Add<SpriteRenderer>();
    TwinFront->SetSprite(Wide);
    TwinFront->SetSortingOrder(1);
    Removing = &World().Create("Remover").Add<Remover>();
  }
  SpriteRenderer& AddSprite(const std::string& name, GameObject* parent, Vec3 at) {
    auto& object = World().Create(name, parent);
    object.SetLocalPosition(at);
    auto& r = object.Add<SpriteRenderer>();
    r.SetSprite(Square);
    return r;
  }
  // Gives the quads of the last frame without its clears, in drawing order: those into textures
  // when target is true, those on the screen (handle 0) when it is false.
  std::vector<QuadDraw> DrawsInto(bool target) {
    std::vector<QuadDraw> out;
    for (const auto& d : Backend.LastFrame())
      if (d.Kind == NullRenderBackend::DrawKind::Quad && (d.Target != 0) == target) out.push_back(d.Quad);
    return out;
  }
};

}  // namespace

// The cases run in order on one scene and build on each other: "it switched on again" needs the
// case before it, and a parent that was moved stays moved. Inserting or reordering cases changes
// what the later ones start from. The lambdas hold the scene by reference, so they read its
// pointers when they run, not when the table is built.
TEST(RendererFollowsChanges, EveryFrameDrawsWhatTheWorldSaysWhateverChangedSinceTheFrameBefore) {
  Scene s;
  auto move = [](SpriteRenderer* r, Vec3 to) { r->GetGameObject().SetLocalPosition(to); };
  struct Case {
    const char* Name;
    std::function<void()> Change;
  };
  const Case cases[] = {
      {"the first frame", [] {}},
      {"nothing", [] {}},
      {"a sprite moved", [&] { move(s.A, {1.5f, 0.5f, 1}); }},
      {"its parent moved", [&] { s.Parent->SetLocalPosition({1, 0.5f, 0}); }},
      {"the grandparent moved", [&] { s.Root->SetLocalPosition({-0.5f, 0, 0}); }},
      {"the parent turned", [&] { s.Parent->SetLocalRotation(Engine::Quat::FromZDegrees(30)); }},
      {"the parent scaled", [&] { s.Parent->SetLocalScale({2, 1.5f, 1}); }},
      {"the parent mirrored", [&] { s.Parent->SetLocalScale({-1, 1, 1}); }},
      {"the parent flattened", [&] { s.Parent->SetLocalScale({0, 1, 1}); }},
      {"the parent whole again", [&] { s.Parent->SetLocalScale({1, 1, 1}); }},
      {"the parent turned back", [&] { s.Parent->SetLocalRotation(Engine::Quat::Identity()); }},
      {"a sprite sent behind the others", [&] { move(s.A, {1.5f, 0.5f, 9}); }},
      {"a sprite on its own moved", [&] { move(s.Alone, {-2.5f, -1.5f, 3}); }},
      {"a sprite right below the root moved", [&] { move(s.Near, {-1.5f, 0.25f, 0.5f}); }},
      {"the root turned", [&] { s.Root->SetLocalRotation(Engine::Quat::FromZDegrees(20)); }},
      {"the sprite below the turned root moved", [&] { move(s.Near, {-1, 1.25f, 0.5f}); }},
      {"the turned root moved", [&] { s.Root->SetLocalPosition({0.25f, -0.5f, 0}); }},
      {"the root scaled and mirrored", [&] { s.Root->SetLocalScale({-1.5f, 0.5f, 1}); }},
      {"the sprite below the mirrored root moved", [&] { move(s.Near, {0.75f, -0.5f, 0.25f}); }},
      {"the root whole and straight again", [&] {
         // Scale and rotation change in the same frame, so both have to reach the sprites below in
         // one go.
         s.Root->SetLocalScale({1, 1, 1});
         s.Root->SetLocalRotation(Engine::Quat::Identity());
       }},
      {"the sprite below the root moved once more", [&] { move(s.Near, {-1, 0.5f, 0.5f}); }},
      {"a sprite moved in its own frame, then back", [&] {
         // The extra Step draws the sprite at (3, 3). Moving it back then gives the place it had
         // before this case, but not the one in the frame just drawn, so the quad has to be
         // written again.
         move(s.B, {3, 3, 2});
         s.Step();
         move(s.B, {-1, 1, 2});
       }},
      {"the camera moved", [&] { s.Main->GetGameObject().SetPosition({1, -1, -10}); }},
      {"the camera zoomed", [&] { s.Main->SetOrthographicSize(2); }},
      {"the screen resized", [&] { s.engine->NotifyScreenSize({800, 600}); }},
      {"the camera stopped seeing layer 1", [&] { s.Main->SetCullingMask(~2); }},
      {"a sprite moved while unseen", [&] { move(s.B, {0, 2, 2}); }},
      {"it came back to a seen layer", [&] { s.B->GetGameObject().SetLayer(0); }},
      {"the camera sees everything again", [&] { s.Main->SetCullingMask(Camera::Everything); }},
      {"the parent deactivated", [&] { s.Parent->SetActive(false); }},
      {"the parent moved while inactive", [&] { s.Parent->SetLocalPosition({-1, -0.5f, 0}); }},
      {"the parent reactivated", [&] { s.Parent->SetActive(true); }},
      {"a renderer switched off and moved", [&] {
         // The move happens while the renderer is off; it must show once the next case switches it
         // on.
         s.A->SetEnabled(false);
         move(s.A, {0, 0, 1});
       }},
      {"it switched on again", [&] { s.A->SetEnabled(true); }},
      {"a colour", [&] { s.A->SetColor({1, 0.5f, 0.25f, 0.75f}); }},
      {"a flip", [&] { s.A->SetFlipX(true); }},
      {"an order in the layer", [&] { s.Alone->SetSortingOrder(-1); }},
      {"a sprite of another size and pivot", [&] { s.Alone->SetSprite(s.Wide); }},
      {"the material's colour", [&] { s.Tinting->SetColor(ShaderParameters::ColorId, {0, 1, 0, 0.5f}); }},
      {"a parameter the drawing does not show", [&] {
         PropertyBlock block;
         // Reading the present overrides first keeps them, because SetPropertyBlock replaces the
         // whole set.
         s.Tinted->GetPropertyBlock(block);
         block.SetFloat(PropertyToId("_HighlightU"), 0.3f);
         s.Tinted->SetPropertyBlock(block);
       }},
      {"the object of two renderers moved", [&] { s.TwinBack->GetGameObject().SetLocalPosition({2.5f, 1, 0}); }},
      {"it turned", [&] { s.TwinBack->GetGameObject().SetLocalRotation(Engine::Quat::FromZDegrees(-45)); }},
      {"a renderer destroyed with its object, between frames, after a move", [&] {
         // The move is still waiting to be drawn when the renderer goes. Alone dangles from here
         // until "a renderer added" points it at the new sprite.
         move(s.Alone, {0, 0, 3});
         s.World().DestroyImmediate(s.Alone->GetGameObject());
       }},
      {"a renderer destroyed in the middle of a frame, after its neighbours moved", [&] {
         move(s.A, {0.5f, 0.5f, 1});
         move(s.B, {0.5f, 1.5f, 2});
         // Only arms the remover; the object is destroyed during the Step that follows, with the
         // moves of A and B still to be drawn. No later case may use Tinted.
         s.Removing->Target = s.Tinted;
       }},
      {"a renderer added", [&] { s.Alone = &s.AddSprite("New", s.Parent, {0, 0, 4}); }},
      {"a camera into a texture joined", [&] {
         auto& object = s.World().Create("Into a texture");
         object.SetPosition({1, 1, -10});
         s.Target = &object.Add<Camera>();
         s.Target->SetTargetTexture(Texture::RenderTarget(320, 180));
         // Layer 0 only, which by now includes B, as an earlier case moved it there.
         s.Target->SetCullingMask(1);
       }},
      {"a sprite moved while both cameras draw", [&] { move(s.A, {-1, -1, 1}); }},
      {"the camera into a texture left", [&] { s.Target->SetEnabled(false); }},
      {"a sprite moved after it left", [&] { move(s.A, {-1.5f, -1, 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change();
    // The expected draws are worked out from the world after the frame, so they include what
    // happened during the Step, such as the remover's work.
    s.Step();
    {
      SCOPED_TRACE("on the screen");
      ExpectSameDraws(s.DrawsInto(false),
                      RenderTest::ExpectedDraws(s.World(), s.TheRenderer, *s.Main, s.engine->Screen()));
    }
    // Null until the camera joins and disabled after it leaves, so the texture is compared only
    // while the camera draws into it.
    if (s.Target && s.Target->Enabled()) {
      SCOPED_TRACE("into the texture");
      ExpectSameDraws(s.DrawsInto(true), RenderTest::ExpectedDraws(s.World(), s.TheRenderer, *s.Target, {320, 180}));
    }
  }
}

TEST(RendererFollowsChanges, NewPixelsInAPictureAreUploadedAndDrawnWhileNothingElseChanged) {
  Scene s;
  FakeImageDecoder decoder;
  // A second frame with nothing changed, so the quads are ones kept from the frame before when the
  // new pixels arrive.
  s.Step(2);
  const TextureHandle before = s.DrawsInto(false).at(0).Texture;
  // Ten by ten pixels of opaque red. The size is the same as before, so places and source
  // rectangles stay put and only the texture handle has to change.
  ASSERT_TRUE(s.Picture->LoadImage(decoder, FakeImage("10 10 255 0 0 255")));
  s.Step();
  auto draws = s.DrawsInto(false);
  ASSERT_FALSE(draws.empty());
  // Every sprite of the picture draws its new upload, and the old one is gone.
  for (const auto& q : draws) EXPECT_NE(q.Texture, before);
  // A size of zero for the old handle shows that the backend no longer has that texture.
  EXPECT_EQ(s.Backend.TextureSize(before), (Engine::Vec2{}));
  ExpectSameDraws(draws, RenderTest::ExpectedDraws(s.World(), s.TheRenderer, *s.Main, s.engine->Screen()));
}
