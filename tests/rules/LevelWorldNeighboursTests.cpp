// The neighbour the level rules play their effects through.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "effects/FXPlayer/FXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "tests/rules/LevelWorld.h"
#include "tests/rules/TestLevels.h"

namespace {

using Engine::Vec3;

// Parses the prefab from inline JSON, so the test needs no packaged asset. The child "Glow" is
// there to show later that a played copy brings its children along.
Engine::Prefab Spark() {
  return std::make_shared<const Engine::PrefabData>(Engine::ParsePrefabData(
      nlohmann::json::parse(R"({"root": {"name": "Spark", "children": [{"name": "Glow"}]}})"), "test/Spark.json"));
}

TEST(LevelWorldNeighbours, EffectsPlayWhereAndAsLongAsAsked) {
  RulesTest::LevelWorld world;
  // A fatal assertion ends just the function it is in, so one raised while the world was built
  // must be checked for here.
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(TestLevels::Bare);  // the bare test level: nothing of its own plays effects
  if (testing::Test::HasFatalFailure()) return;
  auto& player = world.InLevel<Game::FX::FXPlayer>();
  const Engine::Prefab spark = Spark();

  auto& kept = player.Play(spark, Game::FX::VectorPositionProvider({1, 2, 0}), -1, 0.5f);
  // No scale is given here. The 0.5 is the timeout, while for the effect above -1 is the timeout
  // and 0.5 the scale.
  auto& timed = player.Play(spark, Game::FX::VectorPositionProvider({0, 0, 0}), 0.5f);
  ASSERT_EQ(player.GetPlayed().size(), 2u);
  Engine::GameObject* copy = player.GetPlayed()[0]->GetObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(copy->LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_NE(copy->Find("Glow"), nullptr);
  EXPECT_EQ(copy->Scene(), world.Game->engine->GetWorld().FindByName("Level")->Scene()) << "it goes with the level";
  kept.SetPosition({3, 3, 0});
  EXPECT_EQ(copy->Position(), (Vec3{3, 3, 0}));

  world.Step(30);  // a second
  EXPECT_EQ(player.GetPlayed()[1]->GetObject(), nullptr) << "a timed effect outlived its timeout";
  timed.SetPosition({1, 1, 1});  // moving a finished effect does nothing
  // Has to be fatal: the lines below go on using the raw pointer taken before the frames ran.
  ASSERT_NE(player.GetPlayed()[0]->GetObject(), nullptr) << "an effect without a timeout stops only when told";
  kept.Stop();
  // Stop switches the copy off at once, but the player lets go of it in the next frame, so this is
  // read before the step.
  EXPECT_FALSE(copy->ActiveSelf());
  world.Step();
  // The finished effect keeps its entry and index in the list; just its object is gone.
  EXPECT_EQ(player.GetPlayed()[0]->GetObject(), nullptr);
  EXPECT_TRUE(player.GetPlayed()[0]->IsStopped());
  kept.Stop();  // twice is harmless
}

}  // namespace
