// The objects demo scene, headless: the tap spot throws collectables that fly to the drop's end and
// wiggle there until they collect themselves, the hand's skeleton hits and idles and brings enemies
// on that walk off, without a single error or warning in the log.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "objects/ResourceTap/ResourceTap.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/skeleton/SkeletalView.h"
#include "states/ResourceTapProviderState/ResourceTapProviderState.h"
#include "states/RespawnedState/RespawnedForwardStateController.h"
#include "tests/frame/BuiltSceneWorld.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace ProducersTest {
namespace {

using Game::Entities::Interactable::ResourceTap;
using Game::Entities::Interactable::RespawnedForwardStateController;
using Game::Entities::Interactable::States::ResourceTapProviderState;

TEST(ObjectsScene, CollectablesFlyAndWiggleAndTheHandsSkeletonPlaysAndBringsEnemiesOn) {
  auto loaded = FrameTest::LoadBuiltScene("objects", [](Engine::World& w) { return w.FindByName("TapSpot") != nullptr; });
  ASSERT_TRUE(loaded);
  FrameTest::FrameTestWorld& game = *loaded;
  auto& world = game.engine->GetWorld();
  ASSERT_NE(world.FindByName("TapSpot"), nullptr);
  auto* spot = world.FindByName("TapSpot")->GetInChildren<ResourceTapProviderState>();
  auto* hand = world.FindByName("Hand")->GetInChildren<Skeleton::SkeletalView>();
  ASSERT_NE(spot, nullptr);
  ASSERT_NE(hand, nullptr);

  std::set<const void*> collectables;
  std::set<std::string> animations;
  int enemies = 0;
  bool landed = false, wiggled = false, flew = false;
  // About 20 s of game time at 60 frames a second.
  for (int frame = 0; frame < 1200; ++frame) {
    game.engine->StepFrame();
    animations.insert(hand->AnimationName());
    enemies = std::max<int>(enemies, static_cast<int>(world.FindAll<RespawnedForwardStateController>().size()));
    auto thrown = spot->ThrownOutObject();
    if (!thrown.IsAlive()) continue;
    collectables.insert(thrown.Get());
    const Engine::Vec3 at = thrown->Position();
    const Engine::Vec3 end = spot->GetEndResourceDropSettings();
    const float left = (at.XY() - end.XY()).Length();
    if (left > 0.05f) flew = true;
    if (left < 1e-3f) landed = true;
    const Engine::GameObject* lying = thrown->GetChild(0);
    if (lying && std::abs(lying->LocalRotation().ZDegrees()) > 3) wiggled = true;
  }
  EXPECT_TRUE(flew);
  EXPECT_TRUE(landed);
  EXPECT_TRUE(wiggled);
  EXPECT_GE(collectables.size(), 2u) << "each one collects itself and the spot throws the next";
  EXPECT_TRUE(animations.contains("hit"));
  EXPECT_TRUE(animations.contains("idle"));
  EXPECT_GE(enemies, 1);
  for (const auto& entry : game.Log->Entries())
    EXPECT_TRUE(entry.Level != Engine::LogLevel::Error && entry.Level != Engine::LogLevel::Warning) << entry.Text;
}

}  // namespace
}  // namespace ProducersTest
