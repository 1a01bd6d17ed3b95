/*
 * Checks a component that fades a sprite's alpha through the tween system, on a headless engine
 * whose fake clock moves 0.1 s per frame. Fade only starts a tween; the alpha moves when the
 * engine steps, so the fading tests alternate Fade calls with counted frames and read the
 * renderer's colour. The fixture wires engine, tweens, renderer and fader together; the last two
 * tests build their own engine, as they cover registration by name and a fader added inside a
 * build.
 */
#include "frame/Helpers/SpriteFader.h"
#include "frame/Input/PickRules.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/FramePlatform.h"
#include "frame/Helpers/HelpersRegistration.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"

namespace {

using Game::Helpers::SpriteFader;

// Every decode fails with a message and an empty result; it exists to fill the decoder slot of
// FramePlatform in the registration test.
struct NoImages final : Render::IImageDecoder {
  std::optional<Render::DecodedImage> Decode(std::span<const uint8_t>, std::string& error) const override {
    error = "no pictures here";
    return std::nullopt;
  }
};

// A headless engine stepping 0.1 s frames with the tween system installed.
struct FaderWorld : ::testing::Test {
  std::unique_ptr<Engine::Engine> engine;
  std::unique_ptr<Tween::TweenSystem> tweens;
  Render::SpriteRenderer* renderer = nullptr;
  SpriteFader* fader = nullptr;

  void SetUp() override {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(0.1);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    tweens = std::make_unique<Tween::TweenSystem>(engine->Log());
    tweens->Install(*engine);
    auto& object = engine->GetWorld().Create("Cabinet");
    renderer = &object.Add<Render::SpriteRenderer>();
    fader = &object.Add<SpriteFader>(*tweens);
    // One frame passes before the test body, so the fader has been woken by the time Fade is
    // called; the build test at the end covers the other case.
    engine->StepFrame();
  }
  void TearDown() override {
    // The tween system was given the engine's log and installed into the engine, so it goes first,
    // while both still exist.
    tweens.reset();
    engine.reset();
  }
  float Alpha() const { return renderer->GetColor().a; }
};

TEST_F(FaderWorld, FadesAlphaOverHalfASecondInWhite) {
  renderer->SetColor({0.2f, 0.4f, 0.6f, 1});
  fader->Fade(0);
  engine->StepFrame();  // the tween reads its start value
  engine->StepFrame();
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f);
  EXPECT_EQ(renderer->GetColor().r, 1.0f) << "the colour turns white while fading";
  // Two frames have run, so six more make 0.8 s, well past the half second even though the first
  // frame only reads the start value.
  for (int i = 0; i < 6; ++i) engine->StepFrame();
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(tweens->IsTweening(*renderer));
}

TEST_F(FaderWorld, ANewFadeStopsTheRunningOneWhereItStands) {
  fader->Fade(0);
  engine->StepFrame();
  engine->StepFrame();
  const float midway = Alpha();
  ASSERT_GT(midway, 0.0f);
  fader->Fade(1);
  EXPECT_FLOAT_EQ(Alpha(), midway) << "the first fade is not completed to 0";
  engine->StepFrame();
  engine->StepFrame();
  EXPECT_GT(Alpha(), midway);
  for (int i = 0; i < 6; ++i) engine->StepFrame();
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(FaderWorld, FaderRemovedMidFadeLeavesTheRendererAlone) {
  fader->Fade(0);
  engine->StepFrame();
  // Only the component is destroyed; its object and renderer live on, and the alpha read after the
  // next frame must hold for 0.6 s more.
  engine->GetWorld().Destroy(*fader);
  engine->StepFrame();
  const float left = Alpha();
  for (int i = 0; i < 6; ++i) engine->StepFrame();
  EXPECT_FLOAT_EQ(Alpha(), left);
}

TEST(SpriteFaderRegistration, ScenesCanAuthorIt) {
  Engine::Engine engine;
  Tween::TweenSystem tweens(engine.Log());
  NoImages decoder;
  Game::Managers::InputManager::PickRules picks;
  Game::RegisterHelpers(Game::FramePlatform{engine, tweens, decoder, picks}, engine.Registry());
  const auto* entry = engine.Registry().Find("SpriteFader");
  ASSERT_NE(entry, nullptr);
  auto component = entry->Create();
  EXPECT_NE(dynamic_cast<SpriteFader*>(component.get()), nullptr);
}

}  // namespace

// A fader added while its objects are still being composed (as a scene's components add theirs
// when they are handed their collaborators) is never woken; it finds its sprite when it first fades.
TEST(SpriteFaderBuilt, AFaderAddedDuringABuildStillFadesItsSprite) {
  Engine::EngineConfig config;
  config.Clock = std::make_unique<Engine::FakeClock>(0.1);
  auto engine = std::make_unique<Engine::Engine>(std::move(config));
  auto tweens = std::make_unique<Tween::TweenSystem>(engine->Log());
  tweens->Install(*engine);
  auto& world = engine->GetWorld();
  auto& object = world.Create("Vase");
  auto& renderer = object.Add<Render::SpriteRenderer>();
  world.BeginBuild();
  auto& fader = object.Add<SpriteFader>(*tweens);
  world.EndBuild();
  fader.Fade(0);
  // Eight frames are 0.8 s, enough for the whole fade.
  for (int i = 0; i < 8; ++i) engine->StepFrame();
  EXPECT_FLOAT_EQ(renderer.GetColor().a, 0.0f);
  tweens.reset();
}
