/*
 * Drives a skeletal view through a real engine and checks which atlas frame ends up on its sprite
 * renderer or canvas image. A view is authored as prefab JSON, instantiated, and initialised on
 * its first step or earlier when an animation name is set. Its skeleton comes from the library,
 * which asks the counting source. Time then advances by stepping the engine, so the expected frame
 * follows from the steps taken, the time scale and the length of the sample's animations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneDataError.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/ISkeletonSource.h"
#include "platform/skeleton/RegisterComponents.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/ui/Image.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/skeleton/SkeletonSamples.h"

using Skeleton::SkeletalView;

namespace {

// Answers "Placeholder" only, counting the questions.
struct CountingSource final : Skeleton::ISkeletonSource {
  std::shared_ptr<const Skeleton::SkeletonData> LoadSkeleton(const std::string& name) override {
    ++Asked;
    // A null answer is how a source says it has no such skeleton; the test with "Raptor" relies on
    // it.
    return name == "Placeholder" ? SampleSkeleton(name) : nullptr;
  }
  int Asked = 0;
};

// Wires the library to the source and registers the components before a test can instantiate a
// template, since the builder needs the registered type to make a view from JSON. The engine comes
// from the base, so it is ready when this constructor uses it.
struct ViewFixture : EngineFixture {
  ViewFixture() {
    Library.SetSource(&Source);
    Skeleton::RegisterComponents(engine->Registry(), Library, engine->Time(), engine->Log());
  }
  // The source is taken back while both members are still alive, so the library is never left
  // pointing at a destroyed source.
  ~ViewFixture() { Library.ClearSource(Source); }

  // A template with one view on its root; each call writes a file of its own, as templates are read once.
  Engine::GameObject& Instantiate(const std::string& fields) {
    // The counter goes up first, so the files are prefabs/dino1.json, prefabs/dino2.json and so
    // on.
    const std::string path = "prefabs/dino" + std::to_string(++_templates) + ".json";
    Data->AddText(path, R"({"name": "Dino", "components": [{"type": "SkeletalView", "fields": )" + fields + "}]}");
    auto prefab = engine->GetAssets().LoadPrefab(path);
    return engine->Builder().Instantiate(*prefab, &World().Create("Level"), std::nullopt);
  }
  // The shown frame as atlas/name, such as "EnvironmentSkeleton/Idle0". Having no sprite renderer
  // and having one without a sprite both give an empty string.
  static std::string Frame(const Engine::GameObject& object) {
    const auto* renderer = object.Get<Render::SpriteRenderer>();
    if (!renderer || !renderer->AtlasSprite()) return "";
    return renderer->AtlasSprite()->Atlas + "/" + renderer->AtlasSprite()->Name;
  }

  CountingSource Source;
  Skeleton::SkeletonLibrary Library;

 private:
  int _templates = 0;
};

}  // namespace

TEST(SkeletalView, AnAuthoredViewPlaysItsAnimationAsFramesOfTheAtlasOnItsSpriteRenderer) {
  ViewFixture f;
  auto& dino = f.Instantiate(R"({"skeleton": "Placeholder", "animation": "idle", "timeScale": 0.5, "flipX": true})");
  auto* view = dino.Get<SkeletalView>();
  ASSERT_NE(view, nullptr);
  // The authored name can be read before the view is initialised, which waits for the first step.
  EXPECT_EQ(view->AnimationName(), "idle");
  EXPECT_FALSE(view->IsInitialized());
  f.Step();
  ASSERT_TRUE(view->IsInitialized());
  EXPECT_TRUE(dino.Get<Render::SpriteRenderer>()->FlipX());
  EXPECT_EQ(dino.Get<Render::SpriteRenderer>()->Type(), Render::RendererType::Skeletal) << "the view brought its own";
  EXPECT_EQ(ViewFixture::Frame(dino), "EnvironmentSkeleton/Idle0");
  // Half speed: the 1 s idle of four frames shows its second frame after half a second of play.
  f.Step(5);
  // Six steps of 0.1 s at half speed put the track at 0.3 s; with 0.25 s a frame that is the
  // second one.
  EXPECT_EQ(ViewFixture::Frame(dino), "EnvironmentSkeleton/Idle1");
  EXPECT_TRUE(view->GetAnimationState().Current().Loop());
  // A track time set in a frame hook shows in that frame's drawing.
  view->GetAnimationState().Current().SetTrackTime(0.8f);
  // Called by hand, so the new track time is drawn without a step that would move it on. 0.8 s
  // over 0.25 s a frame is 3.2, the fourth frame.
  view->LateUpdate();
  EXPECT_EQ(ViewFixture::Frame(dino), "EnvironmentSkeleton/Idle3");

  // Two views of one skeleton share it; the source is asked once.
  auto& other = f.Instantiate(R"({"skeleton": "Placeholder"})");
  f.Step();
  EXPECT_EQ(other.Get<SkeletalView>()->GetSkeleton(), view->GetSkeleton());
  EXPECT_EQ(f.Source.Asked, 1);
  // This template names no animation, so the view is initialised with nothing playing.
  EXPECT_FALSE(other.Get<SkeletalView>()->GetAnimationState().Current().IsValid());
}

TEST(SkeletalView, AnUnknownAnimationIsLoggedOnceAndTheCurrentOnePlaysOn) {
  ViewFixture f;
  auto& dino = f.Instantiate(R"({"skeleton": "Placeholder", "animation": "idle"})");
  auto& view = *dino.Get<SkeletalView>();
  f.Step();
  // Kept to compare with later: neither setting, playing nor queueing an unknown name may replace
  // the current entry.
  const auto idle = view.GetAnimationState().Current();
  view.SetAnimationName("run");
  view.GetAnimationState().Play("run", true);
  view.GetAnimationState().Queue("run", false, 0);
  EXPECT_EQ(view.AnimationName(), "idle");
  EXPECT_EQ(view.GetAnimationState().Current(), idle);
  // Three requests for "run" were made above, yet the line is logged a single time.
  EXPECT_EQ(f.LogSink->Count(
                "skeleton \"Placeholder\" on \"Dino(Clone)\" has no animation \"run\"; the current animation goes on"),
            1);
  // A known one plays with the loop its data gives; the same name again changes nothing.
  view.SetAnimationName("hit");
  const auto hit = view.GetAnimationState().Current();
  EXPECT_EQ(hit.AnimationName(), "hit");
  EXPECT_FALSE(hit.Loop());
  view.SetAnimationName("hit");
  // Setting the name that already plays must keep the same entry and not start it afresh.
  EXPECT_EQ(view.GetAnimationState().Current(), hit);
}

TEST(SkeletalView, SettingTheAnimationNameInitialisesAViewThatIsNotYet) {
  ViewFixture f;
  auto& dino = f.Instantiate(R"({"skeleton": "Placeholder"})");
  auto& view = *dino.Get<SkeletalView>();
  // No step has run yet, so the call itself has to load the skeleton and start the animation.
  view.SetAnimationName("interact");
  EXPECT_TRUE(view.IsInitialized());
  EXPECT_EQ(view.AnimationName(), "interact");
  EXPECT_TRUE(view.GetAnimationState().Current().Loop());
  // The frame is already on the renderer, still without a step.
  EXPECT_EQ(ViewFixture::Frame(dino), "EnvironmentSkeleton/Interact0");
}

TEST(SkeletalView, AMissingSkeletonIsAnErrorAndTheViewShowsNothing) {
  ViewFixture f;
  auto& dino = f.Instantiate(R"({"skeleton": "Raptor", "animation": "idle"})");
  f.Step(3);
  EXPECT_TRUE(
      f.LogSink->Contains(Engine::LogLevel::Error, "No skeleton \"Raptor\" for \"Dino(Clone)\"; it shows nothing"));
  // The animation state can be asked for even without a skeleton; its current entry is just not
  // valid.
  EXPECT_FALSE(dino.Get<SkeletalView>()->GetAnimationState().Current().IsValid());
  EXPECT_EQ(ViewFixture::Frame(dino), "");
  // A view without a skeleton name is refused at load.
  EXPECT_THROW(f.Instantiate(R"({"animation": "idle"})"), Engine::SceneDataError);
}

TEST(SkeletalView, OnACanvasElementTheFramesGoToItsImageAndNoSpriteRendererIsAdded) {
  ViewFixture f;
  auto& figure = f.Instantiate(R"({"skeleton": "Placeholder", "animation": "idle"})");
  // Added before the first step, because that is when the view is initialised and settles where
  // its frames go.
  auto& image = figure.Add<UI::Image>();
  f.Step();
  ASSERT_TRUE(image.AtlasSprite().has_value());
  EXPECT_EQ(image.AtlasSprite()->Atlas + "/" + image.AtlasSprite()->Name, "EnvironmentSkeleton/Idle0");
  EXPECT_EQ(figure.Get<Render::SpriteRenderer>(), nullptr) << "nothing drawn in the world";
  f.Step(3);  // past a quarter of the 1 s idle of four frames
  // Four steps of 0.1 s make 0.4 s, and 0.4 over 0.25 is 1.6, so the second frame shows.
  EXPECT_EQ(image.AtlasSprite()->Name, "Idle1");
}

