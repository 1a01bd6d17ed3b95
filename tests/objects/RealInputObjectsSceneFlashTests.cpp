// The objects demo scene, headless: the farm is lit by the quick-recovery mark as the scene starts,
// and its producer's flash is what its renderer's overrides hold, which the window draws as the
// white pass of "_Flash".
#include <gtest/gtest.h>

#include <algorithm>

#include "objects/Interactable/StateController.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "states/ResourceProviderState/ResourceProviderState.h"
#include "tests/frame/BuiltSceneWorld.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace ObjectsSceneTest {
namespace {

TEST(RealInputObjectsScene, TheFarmIsLitAsTheSceneStartsAndItsRendererFlashes) {
  auto loaded = FrameTest::LoadBuiltScene("objects", [](Engine::World& w) { return w.FindByName("Farm") != nullptr; });
  ASSERT_TRUE(loaded);
  FrameTest::FrameTestWorld& game = *loaded;
  auto& world = game.engine->GetWorld();
  auto* farm = world.FindByName("Farm");
  ASSERT_NE(farm, nullptr);
  auto* producer = farm->GetInChildren<Game::Entities::Interactable::States::ResourceProviderState>();
  ASSERT_NE(producer, nullptr);
  auto* renderer = producer->GetGameObject()->Get<Render::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  auto flash = [renderer] {
    Render::PropertyBlock block;
    renderer->GetPropertyBlock(block);
    return block.GetFloat(Render::PropertyToId("_Flash"));
  };

  // Half a second of the loop up to full strength and half a second down, for ever.
  float highest = 0;
  for (int i = 0; i < 15; ++i) {
    game.engine->StepFrame();
    highest = std::max(highest, flash());
  }
  EXPECT_TRUE(farm->Get<Game::Entities::Interactable::StateController>()->IsLightRestorable());
  EXPECT_GT(highest, 0.2f) << "the flash rises toward 0.35";
  EXPECT_LE(highest, 0.35f);
  float later = 0;
  for (int i = 0; i < 60; ++i) {
    game.engine->StepFrame();
    later = std::max(later, flash());
  }
  EXPECT_GT(later, 0.2f) << "two seconds on it still flashes";
  for (const auto& entry : game.Log->Entries())
    EXPECT_TRUE(entry.Level != Engine::LogLevel::Error && entry.Level != Engine::LogLevel::Warning) << entry.Text;
}

}  // namespace
}  // namespace ObjectsSceneTest
