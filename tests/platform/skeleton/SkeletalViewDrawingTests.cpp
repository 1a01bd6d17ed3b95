#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/IAtlasSource.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/skeleton/SkeletonSamples.h"

namespace {

// The sample skeleton's frames side by side on one 16-pixel-high page, 16 pixels each.
struct FrameAtlasSource final : Render::IAtlasSource {
  FrameAtlasSource() {
    const std::vector<std::string> names{"Idle0", "Idle1", "Idle2", "Idle3", "Hit0", "Hit1", "Interact0"};
    auto page = std::make_shared<const Render::Texture>(16 * static_cast<int>(names.size()), 16);
    auto atlas = std::make_shared<Render::SpriteAtlas>("EnvironmentSkeleton");
    for (size_t i = 0; i < names.size(); ++i)
      atlas->Add(std::make_shared<const Render::Sprite>(page, Engine::Rect{16.0f * static_cast<float>(i), 0, 16, 16},
                                                        Render::Sprite::PivotCenter, 100.0f, names[i]));
    Atlas = atlas;
  }
  void RequestAtlas(const std::string& tag, AtlasCallback bind) override {
    if (tag == "EnvironmentSkeleton") bind(Atlas);
  }
  std::shared_ptr<const Render::SpriteAtlas> Atlas;
};

}  // namespace

TEST(SkeletalViewDrawing, TheRendererDrawsTheCurrentFrameOfTheAnimationEachFrame) {
  EngineFixture f;
  Render::NullRenderBackend backend;
  Render::Renderer renderer(*f.engine, backend);
  FrameAtlasSource atlases;
  renderer.SetAtlasSource(&atlases);
  f.World().Create("Camera").Add<Render::Camera>().SetOrthographicSize(3.6f);
  Skeleton::SkeletonLibrary library;
  library.Add(SampleSkeleton());
  auto& view = f.World().Create("Dino").Add<Skeleton::SkeletalView>(library, f.engine->Time(), f.engine->Log());
  view.SetSkeletonName("Placeholder");
  view.SetStartAnimation("idle");
  // Which frame's picture went to the screen in the last frame: its x on the page over 16.
  auto drawnFrame = [&] {
    const auto& draws = backend.LastFrame();
    return draws.size() == 1 ? static_cast<int>(draws[0].Quad.Source.x / 16) : -1;
  };
  std::vector<int> seen;
  for (int i = 0; i < 11; ++i) {
    f.Step();
    seen.push_back(drawnFrame());
  }
  // 0.1 s frames over a 1 s idle of four frames, each 0.25 s; the view's first frame already plays
  // its 0.1 s, and the loop starts again at 1 s.
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 3, 3, 0, 0}));
  view.GetAnimationState().Play("hit", false);
  f.Step(2);
  EXPECT_EQ(drawnFrame(), 4);
  f.Step(5);
  EXPECT_EQ(drawnFrame(), 5);
  renderer.ClearAtlasSource(atlases);
}
