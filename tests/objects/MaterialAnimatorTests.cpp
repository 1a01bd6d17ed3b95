#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "states/BaseState/BaseState.h"
#include "tests/platform/tween/TweenFixture.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::MaterialAnimator;

// Sprites of 2 × 1 world units drawn with the interactable shader, on 0.1 s frames.
class MaterialAnimatorTest : public ::testing::Test, public TweenFixture {
 protected:
  Render::SpriteRenderer& Renderer(const std::string& name, Engine::Vec3 at,
                                   const char* shader = Render::Shader::InteractableName) {
    auto& object = World().Create(name);
    object.SetPosition(at);
    auto& renderer = object.Add<Render::SpriteRenderer>();
    renderer.SetSprite(Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(200, 100),
                                                   Render::Sprite::PivotLowerLeft));
    const auto known = Render::Shader::Find(shader);
    renderer.Materials().SetShared(known ? std::make_shared<Render::Material>(known)
                                         : std::make_shared<Render::Material>(shader));
    return renderer;
  }
  std::unique_ptr<MaterialAnimator> Animator(std::vector<Render::RendererComponent*> renderers) {
    return std::make_unique<MaterialAnimator>(std::move(renderers), Tweens, engine->Log());
  }
  // What the renderer draws for the parameter: its override, else its material's.
  static float Value(const Render::RendererComponent& r, const char* name) {
    return r.ParameterValue(Render::PropertyToId(name)).x;
  }
};

TEST_F(MaterialAnimatorTest, AGlintSweepsOnceInASecondAndASecondPunchDuringItDoesNothing) {
  auto& a = Renderer("A", {4, 3, 0});
  auto& b = Renderer("B", {-1, 0.5f, 0});
  auto animator = Animator({&a, &b});
  animator->PunchHighlight();
  // The start is written at once: the sprite's box in its own units, and the glint's start point.
  EXPECT_EQ(a.ParameterValue(Render::PropertyToId(MaterialAnimator::SpriteBounds)), (Render::ShaderVector{2, 3, 2, 1}));
  EXPECT_EQ(b.ParameterValue(Render::PropertyToId(MaterialAnimator::SpriteBounds)),
            (Render::ShaderVector{-0.5f, 0.5f, 2, 1}));
  EXPECT_EQ(Value(a, MaterialAnimator::HighlightU), 0.0f);
  EXPECT_EQ(Value(a, MaterialAnimator::HighlightV), 0.5f);
  const Tween::TweenHandle glint = animator->SequenceOf(0);
  ASSERT_TRUE(glint.IsActive());

  Step(4);  // the first step reads the start, then 0.3 s
  animator->PunchHighlight();
  EXPECT_EQ(animator->SequenceOf(0), glint);
  // 0.3 s in, on the tweens' default ease (OutQuad): the rise is 60 % through its half second, the
  // sweep 30 % through its second.
  const auto outQuad = [](float t) { return 1 - (1 - t) * (1 - t); };
  EXPECT_NEAR(Value(a, MaterialAnimator::HighlightVisibility), outQuad(0.6f), 1e-4);
  EXPECT_NEAR(Value(a, MaterialAnimator::HighlightU), -0.2f * outQuad(0.3f), 1e-4);
  EXPECT_NEAR(Value(a, MaterialAnimator::HighlightV), 0.5f - outQuad(0.3f), 1e-4);

  Step(3);  // 0.6 s: past the top, 20 % of the way down
  EXPECT_NEAR(Value(a, MaterialAnimator::HighlightVisibility), 1 - outQuad(0.2f), 1e-4);

  Step(5);  // past 1 s: the glint is over, its slot free
  for (auto* r : {&a, &b}) {
    EXPECT_EQ(Value(*r, MaterialAnimator::HighlightVisibility), 0.0f);
    EXPECT_EQ(Value(*r, MaterialAnimator::HighlightU), -0.2f);
    EXPECT_EQ(Value(*r, MaterialAnimator::HighlightV), -0.5f);
  }
  EXPECT_FALSE(animator->SequenceOf(0).IsActive());
  EXPECT_FALSE(animator->SequenceOf(1).IsActive());
  animator->PunchHighlight();
  EXPECT_TRUE(animator->SequenceOf(0).IsActive());
}

TEST_F(MaterialAnimatorTest, AFlashPulsesUntilStoppedAndWaitsForAGlintToEnd) {
  auto& a = Renderer("A", {0, 0, 0});
  auto& b = Renderer("B", {1, 0, 0});
  auto animator = Animator({&a, &b});
  animator->PunchHighlight();
  const Tween::TweenHandle glint = animator->SequenceOf(0);
  Step();
  // Both glint: neither is free to flash.
  animator->StartFlashing();
  EXPECT_EQ(animator->SequenceOf(0), glint);
  EXPECT_TRUE(animator->SequencesFlashing().empty());
  Step(12);
  EXPECT_EQ(Value(a, MaterialAnimator::Flash), 0.0f);

  animator->StartFlashing();
  ASSERT_EQ(animator->SequencesFlashing().size(), 2u);
  float highest = 0;
  bool fell = false;
  for (int i = 0; i < 25; ++i) {
    Step();
    const float flash = Value(b, MaterialAnimator::Flash);
    EXPECT_LE(flash, MaterialAnimator::FlashStrength + 1e-5f);
    if (flash < highest) fell = true;
    highest = std::max(highest, flash);
    EXPECT_EQ(Value(a, MaterialAnimator::Flash), flash);
  }
  EXPECT_NEAR(highest, MaterialAnimator::FlashStrength, 0.05f);
  EXPECT_TRUE(fell);
  EXPECT_TRUE(animator->SequenceOf(1).IsActive());  // 2.5 s on: still flashing

  animator->StopFlashing();
  EXPECT_EQ(Value(a, MaterialAnimator::Flash), 0.0f);
  EXPECT_EQ(Value(b, MaterialAnimator::Flash), 0.0f);
  EXPECT_TRUE(animator->SequencesFlashing().empty());
  EXPECT_FALSE(animator->SequenceOf(0).IsActive());
  EXPECT_FALSE(animator->SequenceOf(1).IsActive());
  Step(3);
  EXPECT_EQ(Value(b, MaterialAnimator::Flash), 0.0f);
}

TEST_F(MaterialAnimatorTest, TheTargetFlashEndsAGlintAndItsEndNeverClearsTheFlash) {
  auto& a = Renderer("A", {0, 0, 0});
  auto animator = Animator({&a});
  animator->PunchHighlight();
  Step(3);
  ASSERT_GT(Value(a, MaterialAnimator::HighlightVisibility), 0.0f);
  animator->StartTargetFlashing();
  // The glint is over at once, invisible; the flash holds the slot.
  EXPECT_EQ(Value(a, MaterialAnimator::HighlightVisibility), 0.0f);
  const Tween::TweenHandle flash = animator->SequenceOf(0);
  ASSERT_TRUE(flash.IsActive());
  Step(15);  // well past the time the glint would have ended
  EXPECT_EQ(animator->SequenceOf(0), flash);
  EXPECT_TRUE(flash.IsActive());
  EXPECT_GT(Value(a, MaterialAnimator::Flash), 0.0f);
  // A glint asked for now waits for the flash to end.
  animator->PunchHighlight();
  EXPECT_EQ(animator->SequenceOf(0), flash);
  animator->StopTargetFlashing();
  EXPECT_EQ(Value(a, MaterialAnimator::Flash), 0.0f);
  EXPECT_FALSE(animator->SequenceOf(0).IsActive());
}

TEST_F(MaterialAnimatorTest, TheFlashingListKeepsTheStoppedTargetFlashesOnlyUntilTheNextFlash) {
  auto& a = Renderer("A", {0, 0, 0});
  auto& b = Renderer("B", {1, 0, 0});
  auto animator = Animator({&a, &b});
  for (int round = 0; round < 50; ++round) {
    animator->StartTargetFlashing();
    Step();
    animator->StopTargetFlashing();
    // Stopped, and still listed, as the gamepad frame leaves them.
    ASSERT_EQ(animator->SequencesFlashing().size(), 2u);
    for (const auto& sequence : animator->SequencesFlashing()) EXPECT_FALSE(sequence.IsActive());
  }
  // A target flash over a running one ends it: one sequence per renderer plays.
  animator->StartTargetFlashing();
  animator->StartTargetFlashing();
  int playing = 0;
  for (const auto& sequence : animator->SequencesFlashing()) playing += sequence.IsActive() ? 1 : 0;
  EXPECT_EQ(playing, 2);
  EXPECT_LE(animator->SequencesFlashing().size(), 4u);
  animator->StopFlashing();
  EXPECT_TRUE(animator->SequencesFlashing().empty());
}

TEST_F(MaterialAnimatorTest, SetAlphaTintsEveryRendererWhite) {
  auto& a = Renderer("A", {0, 0, 0});
  auto& b = Renderer("B", {1, 0, 0}, Render::Shader::DefaultName);
  auto animator = Animator({&a, &b});
  const int32_t color = Render::PropertyToId(MaterialAnimator::Color);
  animator->SetAlpha(0);
  for (auto* r : {&a, &b}) EXPECT_EQ(r->PropertyOverrides().GetColor(color), (Engine::Color{1, 1, 1, 0}));
  animator->SetAlpha(0.25f);
  EXPECT_EQ(a.ParameterValue(color), (Render::ShaderVector{1, 1, 1, 0.25f}));
}

TEST_F(MaterialAnimatorTest, ARendererWithoutFlashIsNamedAndLeftOutOfTheGlintsAndFlashes) {
  auto& plain = Renderer("Plain", {0, 0, 0}, "Sprites/Default");
  auto& lit = Renderer("Lit", {1, 0, 0});
  auto animator = Animator({&plain, &lit});
  EXPECT_TRUE(LogSink->Contains(Engine::LogLevel::Error, MaterialAnimator::MissingFlashMessage("Plain")));
  EXPECT_EQ(LogSink->Count(
                "Some of interactable materials Plain hasn't _Flash property. Are you sure you used right shader?"),
            1);
  EXPECT_FALSE(LogSink->Contains(Engine::LogLevel::Error, "Lit hasn't"));
  animator->PunchHighlight();
  animator->StartTargetFlashing();
  Step(5);
  animator->StopTargetFlashing();
  EXPECT_TRUE(plain.PropertyOverrides().IsEmpty());
  EXPECT_FALSE(animator->SequenceOf(0).IsActive());
  EXPECT_FALSE(lit.PropertyOverrides().IsEmpty());
}

TEST_F(MaterialAnimatorTest, AGoneAnimatorOrRendererLeavesNothingPlaying) {
  auto& a = Renderer("A", {0, 0, 0});
  auto& b = Renderer("B", {1, 0, 0});
  auto animator = Animator({&a, &b});
  animator->StartFlashing();
  Step(2);
  // The renderer's object goes: its flash dies with it, the other one plays on.
  World().Destroy(b.GetGameObject());
  Step(2);
  EXPECT_FALSE(animator->SequenceOf(1).IsActive());
  EXPECT_TRUE(animator->SequenceOf(0).IsActive());
  animator->StopFlashing();
  animator->StartTargetFlashing();
  // The object's scope goes with its animator: nothing writes through it afterwards.
  animator.reset();
  EXPECT_EQ(Tweens.ActiveCount(), 0u);
  Step(3);
}

TEST_F(MaterialAnimatorTest, IsBoundForTheStatesOverTheObjectsRenderers) {
  auto& a = Renderer("A", {0, 0, 0});
  DI::Container scope;
  MaterialAnimator::Bind(scope, {&a}, Tweens, engine->Log());
  auto& animator = scope.Resolve<MaterialAnimator>();
  animator.PunchHighlight();
  EXPECT_TRUE(animator.SequenceOf(0).IsActive());
  EXPECT_EQ(animator.Calls(), (std::vector<std::string>{"PunchHighlight"}));
  scope.Dispose();
  EXPECT_EQ(Tweens.ActiveCount(), 0u);
}

TEST_F(MaterialAnimatorTest, AStatesFeedbackPlaysOnItsObjectsRenderers) {
  // A bush whose state carries its picture, as the object templates do.
  auto& bush = World().Create("Bush");
  auto& stage = World().Create("Full", &bush);
  auto& picture = Renderer("Picture", {0, 0, 0});
  picture.GetGameObject().SetParent(&stage);
  auto& state = stage.Add<Game::Entities::Interactable::States::BaseState>();
  auto animator = Animator({&picture});
  Game::Entities::Interactable::States::BaseStateServices services;
  services.Materials = animator.get();
  services.Tweens = &Tweens;
  state.Construct(services);

  state.NotifyHighlightGoal();  // the goal highlight: one glint
  Step(4);
  EXPECT_GT(Value(picture, MaterialAnimator::HighlightVisibility), 0.5f);
  const Tween::TweenHandle glint = animator->SequenceOf(0);
  state.NotifyCanProvideResources(true);  // glints asked for during the first: nothing new
  EXPECT_EQ(animator->SequenceOf(0), glint);
  state.StartFlashig();  // the gamepad's frame: the flash takes over
  EXPECT_FALSE(glint.IsActive());
  Step(5);
  EXPECT_GT(Value(picture, MaterialAnimator::Flash), 0.0f);
  state.StopFlashig();
  EXPECT_EQ(Value(picture, MaterialAnimator::Flash), 0.0f);
  EXPECT_EQ(animator->Calls().back(), "StopTargetFlashing");
}

}  // namespace
}  // namespace ObjectsTest
