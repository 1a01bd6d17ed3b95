/*
 * Checks how sprite renderers and cameras are read from scene JSON. The fixture registers the
 * render components with a sprite library, which takes pictures from in-memory packaged data
 * through a fake decoder. A test puts a scene into that data, loads it and steps the engine, then
 * looks up the loaded objects by name. Two kinds of failure are kept apart: a picture that is
 * missing or unreadable is logged and the scene still loads, while a field of the wrong form fails
 * the load with an error naming that field.
 */
#include <gtest/gtest.h>

#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterComponents.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/render/FakeImageDecoder.h"

using namespace Render;

namespace {
struct LoadFixture : EngineFixture {
  // Declared before the library, which is constructed with it.
  FakeImageDecoder Decoder;
  SpriteLibrary Sprites{engine->PackagedData(), Decoder, engine->Log()};
  LoadFixture() {
    // Registration has to come before any load, so that the scene reader knows the component types
    // and has the library to resolve their sprites.
    RegisterComponents(engine->Registry(), Sprites);
    Data->Add("art/box.png", FakeImage("40 20 255 0 0 255"));
    // The entry exists but its bytes do not decode, which makes it a different case from a path
    // that is absent from the data.
    Data->Add("art/broken.png", FakeImage("nope"));
  }
  // Wraps the given objects in a complete scene and expects the load to finish without error
  // within one step. A failed ASSERT here leaves only this helper, so the calling test still runs
  // on. Scenes that are meant to fail are loaded by hand instead.
  void Load(const std::string& objects) {
    Data->AddText("scenes/test.json", R"({"format": 1, "objects": [)" + objects + "]}");
    auto op = engine->Scenes().LoadSceneAsync("test", Engine::LoadSceneMode::Additive);
    Step();
    ASSERT_TRUE(op->IsDone());
    ASSERT_FALSE(op->HasError()) << op->Error();
  }
  // The name must belong to a loaded object, because the lookup result is dereferenced directly.
  SpriteRenderer* RendererOn(const char* name) { return World().FindByName(name, true)->Get<SpriteRenderer>(); }
};
}  // namespace

TEST(SpriteLoading, AuthoredFieldsLoad) {
  LoadFixture f;
  f.Load(R"({"name": "A", "components": [{"type": "SpriteRenderer", "fields": {
             "sprite": {"texture": "art/box.png", "pivot": [0, 0], "pixelsPerUnit": 20},
             "color": [1, 0.5, 0.25, 0.5], "flipX": true, "sortingLayer": "Top", "sortingOrder": 3, "enabled": false}}]},
           {"name": "Cam", "components": [{"type": "Camera", "fields": {"orthographicSize": 7.5}}]},
           {"name": "LightCam", "components": [{"type": "Camera", "fields": {"cullingMask": [8, 31]}}]},
           {"name": "MaskCam", "components": [{"type": "Camera", "fields": {"cullingMask": 6}}]})");
  auto* r = f.RendererOn("A");
  ASSERT_NE(r->GetSprite(), nullptr);
  // The picture is 40×20 pixels and the field sets 20 pixels per unit, which gives 2×1 units.
  EXPECT_EQ(r->GetSprite()->Size(), (Engine::Vec2{2, 1}));
  EXPECT_EQ(r->GetSprite()->Pivot(), (Engine::Vec2{0, 0}));
  EXPECT_EQ(r->GetColor(), (Engine::Color{1, 0.5f, 0.25f, 0.5f}));
  EXPECT_TRUE(r->FlipX());
  EXPECT_FALSE(r->FlipY());
  EXPECT_EQ(r->SortingLayer(), "Top");
  EXPECT_EQ(r->SortingOrder(), 3);
  // A disabled renderer is still created with its fields filled in; only its enabled state
  // differs.
  EXPECT_FALSE(r->Enabled());
  EXPECT_FLOAT_EQ(f.World().FindByName("Cam")->Get<Camera>()->OrthographicSize(), 7.5f);
  // A camera that names no mask sees every layer.
  EXPECT_EQ(f.World().FindByName("Cam")->Get<Camera>()->CullingMask(), Camera::Everything);
  // A list holds layer numbers, one bit each: 1 << 8 is 0x100 and 1 << 31 is 0x80000000. Bit 31 is
  // the sign bit of the int mask, hence the cast from unsigned.
  EXPECT_EQ(f.World().FindByName("LightCam")->Get<Camera>()->CullingMask(), static_cast<int>(0x80000100u));
  // A plain number is taken as the mask itself, so 6 means bits 1 and 2, not layer 6.
  EXPECT_EQ(f.World().FindByName("MaskCam")->Get<Camera>()->CullingMask(), 6);
}

TEST(SpriteLoading, SpritesOfOneFileShareTheirTexture) {
  LoadFixture f;
  f.Load(R"({"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"texture": "art/box.png"}}}]},
           {"name": "B", "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"texture": "art/box.png"}}}]})");
  auto a = f.RendererOn("A")->GetSprite();
  auto b = f.RendererOn("B")->GetSprite();
  // Compares pointers, so two textures with equal pixels would not pass.
  EXPECT_EQ(a->GetTexture(), b->GetTexture());
  // The scene gives neither pivot nor scale, so these are the defaults: centred, at 100 pixels per
  // unit.
  EXPECT_EQ(a->Pivot(), Sprite::PivotCenter);
  EXPECT_FLOAT_EQ(a->PixelsPerUnit(), 100);
}

TEST(SpriteLoading, MissingOrBrokenPicturesLogAndLeaveNoSprite) {
  LoadFixture f;
  f.Load(R"({"name": "Missing", "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"texture": "art/none.png"}}}]},
           {"name": "Broken", "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"texture": "art/broken.png"}}}]},
           {"name": "Atlas", "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"atlas": "ui", "name": "coin"}}}]})");
  EXPECT_EQ(f.RendererOn("Missing")->GetSprite(), nullptr);
  EXPECT_EQ(f.RendererOn("Broken")->GetSprite(), nullptr);
  EXPECT_TRUE(f.LogSink->Contains(Engine::LogLevel::Error, "Texture \"art/none.png\" is not in the packaged data"));
  // The message joins the path with the decoder's own reason, so the log tells an unreadable
  // picture from an absent one.
  EXPECT_TRUE(f.LogSink->Contains(Engine::LogLevel::Error, "Texture \"art/broken.png\" could not be read: not a fake image"));
}

TEST(SpriteLoading, AnAtlasSpriteWaitsForItsAtlasUnbound) {
  LoadFixture f;
  f.Load(R"({"name": "Atlas", "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"atlas": "ui", "name": "coin"}}}]})");
  auto* r = f.RendererOn("Atlas");
  EXPECT_EQ(r->GetSprite(), nullptr) << "bound when first drawn";
  // The reference is kept by name, so the renderer still knows what to bind although it has no
  // sprite yet.
  ASSERT_TRUE(r->AtlasSprite());
  EXPECT_EQ(*r->AtlasSprite(), (AtlasSpriteRef{"ui", "coin"}));
}

TEST(SpriteLoading, AMalformedSpriteFieldFailsTheLoadNamingTheField) {
  LoadFixture f;
  // The sprite is a bare string where an object with a texture or an atlas is expected.
  f.Data->AddText("scenes/bad.json", R"({"format": 1, "objects": [{"name": "X", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "art/box.png"}}]}]})");
  auto op = f.engine->Scenes().LoadSceneAsync("bad", Engine::LoadSceneMode::Additive);
  f.Step();
  ASSERT_TRUE(op->HasError());
  // The error gives the object, the component type and the field, so an author can find the spot
  // in the scene.
  EXPECT_NE(op->Error().find("X [SpriteRenderer] field \"sprite\""), std::string::npos) << op->Error();
  // Layers run from 0 to 31, one for each bit of the mask, so 32 is out of range even though 3
  // beside it is valid.
  f.Data->AddText("scenes/badmask.json", R"({"format": 1, "objects": [{"name": "C", "components": [
      {"type": "Camera", "fields": {"cullingMask": [3, 32]}}]}]})");
  op = f.engine->Scenes().LoadSceneAsync("badmask", Engine::LoadSceneMode::Additive);
  f.Step();
  ASSERT_TRUE(op->HasError());
  EXPECT_NE(op->Error().find("field \"cullingMask\""), std::string::npos) << op->Error();
  // An atlas without a sprite name is refused at load, unlike a complete reference, which loads
  // and waits.
  f.Data->AddText("scenes/badatlas.json", R"({"format": 1, "objects": [{"name": "Y", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": {"atlas": "Objects"}}}]}]})");
  op = f.engine->Scenes().LoadSceneAsync("badatlas", Engine::LoadSceneMode::Additive);
  f.Step();
  ASSERT_TRUE(op->HasError());
  EXPECT_NE(op->Error().find("Y [SpriteRenderer] field \"sprite\""), std::string::npos) << op->Error();
}

TEST(SpriteLoading, RenderersNamingOneShaderShareItsMaterial) {
  LoadFixture f;
  f.Load(R"({"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"material": "Sprites/Interactable"}}]},
           {"name": "B", "components": [{"type": "SpriteRenderer", "fields": {"material": "Sprites/Interactable"}}]},
           {"name": "Odd", "components": [{"type": "SpriteRenderer", "fields": {"material": "Sprites/Wobble"}}]},
           {"name": "Odd2", "components": [{"type": "SpriteRenderer", "fields": {"material": "Sprites/Wobble"}}]},
           {"name": "Plain", "components": [{"type": "SpriteRenderer"}]})");
  const auto& a = f.RendererOn("A")->Materials().Shared();
  ASSERT_NE(a, nullptr);
  // The same material object, not an equal one: a change to the shared material reaches both
  // renderers.
  EXPECT_EQ(a, f.RendererOn("B")->Materials().Shared());
  EXPECT_EQ(a->Shader(), "Sprites/Interactable");
  EXPECT_TRUE(a->HasProperty("_Flash"));
  // An unknown shader draws plain, and says so once.
  const auto& odd = f.RendererOn("Odd")->Materials().Shared();
  // An unknown shader still yields a material, but one without the properties of the known shader.
  ASSERT_NE(odd, nullptr);
  EXPECT_FALSE(odd->HasProperty("_Flash"));
  // Two renderers name this shader, yet one message is expected, so the report is made per shader
  // and not per renderer.
  EXPECT_EQ(f.LogSink->Count("Shader \"Sprites/Wobble\" is not one the renderer knows: drawn plain"), 1);
  // Without a material field the shared material stays null, so code that reads it must allow for
  // that.
  EXPECT_EQ(f.RendererOn("Plain")->Materials().Shared(), nullptr);
}
