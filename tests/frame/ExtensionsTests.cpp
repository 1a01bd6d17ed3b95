/*
 * Checks the highlight sweep that is animated through material properties, for sprite renderers
 * and for interface images. Each test gives objects a highlight material, starts a sweep routine
 * and steps frames of fixed length, comparing the material's values with those worked out by hand.
 * The sweep writes to a copy of the material owned by the renderer, so tests fetch the material
 * again once the copy has been made. Routines advance only in Step, which makes the frame counts
 * exact.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/Helpers/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "tests/frame/HeadlessTestEngine.h"

using Game::Helpers::Extensions;
using Render::ShaderVector;

namespace {

// Frames of 0.25 s; a 100 x 50 texture whose sprite is its right half.
struct SweepWorld {
  SweepWorld() : core(0.25) {}
  Engine::World& World() { return core.engine->GetWorld(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) core.engine->StepFrame();
  }
  // The listed properties make it a highlight material; one without them is skipped by the sweep.
  std::shared_ptr<Render::Material> Highlight() {
    return std::make_shared<Render::Material>(
        "Sprites/Highlight", std::vector<std::string>{Extensions::HighlightTexture, Extensions::SpriteBounds,
                                                      Extensions::HighlightVisibility, Extensions::HighlightU,
                                                      Extensions::HighlightV});
  }
  // In texture fractions the rectangle is x 50/100, y 0/50, width 50/100 and height 50/50, which
  // gives the bounds {0.5, 0, 0.5, 1} expected below.
  std::shared_ptr<const Render::Sprite> HalfSprite() {
    auto texture = std::make_shared<const Render::Texture>(100, 50);
    return std::make_shared<const Render::Sprite>(texture, Engine::Rect{50, 0, 50, 50}, Render::Sprite::PivotCenter);
  }
  FrameTest::HeadlessTestEngine core;
};

}  // namespace

TEST(Extensions, ASpriteSweepRunsOneSecondOverEachRendererWithItsOwnMaterial) {
  SweepWorld w;
  auto shared = w.Highlight();
  auto& root = w.World().Create("chest");
  auto& lid = w.World().Create("lid", &root);
  auto& plain = w.World().Create("plain", &root);
  for (auto* object : {&root, &lid}) {
    auto& renderer = object->Add<Render::SpriteRenderer>();
    renderer.SetSprite(w.HalfSprite());
    renderer.Materials().SetShared(shared);
  }
  // A material whose shader has no highlight is left alone; so is a renderer without one.
  auto& other = plain.Add<Render::SpriteRenderer>();
  other.SetSprite(w.HalfSprite());
  other.Materials().SetShared(std::make_shared<Render::Material>("Sprites/Default"));
  auto& behaviour = root.Add<Render::SpriteRenderer>();  // any component can host the sweep

  auto routine = Extensions::AnimateShaderHighlight(behaviour, 2);
  // Fetched after the call, because the copies are put in place at once, before any frame runs.
  auto* rootMaterial = root.Get<Render::SpriteRenderer>()->Materials().Shared().get();
  auto* lidMaterial = lid.Get<Render::SpriteRenderer>()->Materials().Shared().get();
  EXPECT_NE(rootMaterial, shared.get());
  EXPECT_NE(lidMaterial, shared.get());
  EXPECT_NE(rootMaterial, lidMaterial);
  EXPECT_EQ(rootMaterial->GetFloat(Extensions::HighlightVisibility), 0) << "it waits a frame";

  struct Expected {
    float Visibility, U, V;
  };
  // t = 0, 0.25, 0.5, 0.75 in the frames after the wait, times the multiplier 2.
  const Expected frames[] = {{0, 0, -1}, {1, -0.1f, -0.5f}, {2, -0.2f, 0}, {1, -0.3f, 0.5f}};
  // The visibility climbs to the multiplier at t = 0.5 and falls again, while U is -0.4 * t and V
  // is 2 * t - 1. At t = 0.25 that gives 1, -0.1 and -0.5.
  for (const Expected& e : frames) {
    w.Step();
    for (auto* material : {rootMaterial, lidMaterial}) {
      EXPECT_EQ(material->GetVector(Extensions::SpriteBounds), (ShaderVector{0.5f, 0, 0.5f, 1}));
      EXPECT_FLOAT_EQ(material->GetFloat(Extensions::HighlightVisibility), e.Visibility);
      EXPECT_FLOAT_EQ(material->GetFloat(Extensions::HighlightU), e.U);
      EXPECT_FLOAT_EQ(material->GetFloat(Extensions::HighlightV), e.V);
    }
  }
  // U stays at -0.3, its value for t = 0.75, so the sweep ends without drawing a frame for t = 1.
  w.Step(3);
  EXPECT_FALSE(w.World().Routines().IsRunning(routine));
  EXPECT_FLOAT_EQ(rootMaterial->GetFloat(Extensions::HighlightU), -0.3f) << "the last values stay";
  EXPECT_EQ(other.Materials().Shared()->GetFloat(Extensions::HighlightVisibility), 0);
  EXPECT_EQ(shared->GetFloat(Extensions::HighlightVisibility), 0) << "the shared material is untouched";
}

// Time runs at 0.6 of its normal speed here, so a sweep of length 1 takes 1 / 0.6 = 1.67 seconds.
TEST(Extensions, AnInterfaceSweepStartsHiddenRunsAboutOnePointSixSevenSecondsAndEndsHidden) {
  SweepWorld w;
  auto& panel = w.World().Create("panel");
  auto& icon = w.World().Create("icon", &panel);
  auto& image = icon.Add<UI::Image>();
  image.SetSprite(w.HalfSprite());
  image.Materials().SetShared(w.Highlight());

  Extensions::UIShaderHighlightInitialize(image);
  auto* material = image.Materials().Shared().get();
  EXPECT_EQ(material->GetVector(Extensions::SpriteBounds), (ShaderVector{0.5f, 0, 0.5f, 1}));
  EXPECT_EQ(material->GetFloat(Extensions::HighlightVisibility), 0);

  auto routine = Extensions::AnimateUIShaderHighlight(image);
  // A second copy would leave `material` pointing at one the image no longer uses.
  EXPECT_EQ(image.Materials().Shared().get(), material) << "already its own copy";
  // 0.6 of each 0.25 s frame: t = 0, 0.15, 0.3, ... until the remaining time runs out.
  w.Step(2);
  // The second frame has t = 0.15: visibility 2 * 0.15 = 0.3, U -0.4 * 0.15 = -0.06 and V 0.18 -
  // 0.5 = -0.32.
  EXPECT_FLOAT_EQ(material->GetFloat(Extensions::HighlightVisibility), 0.3f);
  EXPECT_FLOAT_EQ(material->GetFloat(Extensions::HighlightU), -0.06f);
  EXPECT_FLOAT_EQ(material->GetFloat(Extensions::HighlightV), 1.2f * 0.15f - 0.5f);
  // Counts the two frames already stepped; the bound of 100 keeps a sweep that never ends from
  // hanging the test.
  int frames = 2;
  while (w.World().Routines().IsRunning(routine) && frames < 100) {
    w.Step();
    ++frames;
  }
  // Seven sweeping frames (1 / 0.15 rounded up), then one that hides and ends.
  EXPECT_EQ(frames, 8);
  EXPECT_EQ(material->GetFloat(Extensions::HighlightVisibility), 0);
}

TEST(Extensions, ASweepEndsWithTheBehaviourThatRunsIt) {
  SweepWorld w;
  auto& chest = w.World().Create("chest");
  auto& renderer = chest.Add<Render::SpriteRenderer>();
  renderer.SetSprite(w.HalfSprite());
  renderer.Materials().SetShared(w.Highlight());
  auto routine = Extensions::AnimateShaderHighlight(renderer, 1);
  // Two of the sweep's four drawing frames have run, so the chest is destroyed in the middle of
  // it.
  w.Step(2);
  w.World().Destroy(chest);
  w.Step(2);
  EXPECT_FALSE(w.World().Routines().IsRunning(routine));
}
