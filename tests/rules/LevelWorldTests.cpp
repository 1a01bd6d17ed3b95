// The packaged level scenes build their rules: a level loaded through LevelLoading has its settings
// and starts with its stock.
#include <gtest/gtest.h>

#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::Entities::Enums::EResourceType;
using Game::Managers::LevelSettingsManager::LevelSettingsManager;
using Game::Managers::ResourceManager::ResourceManager;

TEST(LevelWorldBoot, TheFirstLevelLoadsWithItsSettingsAndStartStock) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(world.State(), RulesTest::LevelWorld::GameState::Gameplay);
  auto& settings = world.App<LevelSettingsManager>();
  ASSERT_TRUE(settings.IsInitialized());
  EXPECT_EQ(settings.GetCurrentLevel(), 0);
  EXPECT_EQ(settings.GetLevelSettings().FullTime, 180);
  EXPECT_EQ(world.InLevel<ResourceManager>().GetResourceCount(EResourceType::Food), 2);
}

}  // namespace
