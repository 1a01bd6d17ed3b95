// A pack's level settings records as the game meets them: a record with fields left out still
// plays with their defaults and says so; a broken one is answered with none and an error naming
// the level and the field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/bundle/BundleWriter.h"
#include "services/PackManager/LevelPackNames.h"
#include "tests/services/PackTestSupport.h"

namespace {

using Game::Managers::LevelSettingsManager::LevelSettings;
using Game::Managers::PackManager::LevelPackNames;

// Some line of that level holds `text`.
bool Logged(const Engine::CapturingLogSink& log, Engine::LogLevel level, const std::string& text) {
  for (const auto& entry : log.Entries())
    if (entry.Level == level && entry.Text.find(text) != std::string::npos) return true;
  return false;
}

nlohmann::json Whole(int level) {
  return {{"type", "LevelSettings"}, {"FailCount", 0}, {"FullTime", 120}, {"GoalDefinitions", nlohmann::json::array()},
          {"GoldTime", 60}, {"SilverTime", 30}, {"Level", level}, {"PredictedFailCount", 0},
          {"ResourcesOnStart", nlohmann::json::array()}, {"VisibleResourceTypes", nlohmann::json::array()},
          {"SpellsOnLevel", nlohmann::json::array()}};
}

TEST(LevelSettingsFromPacks, AGapWarnsAndPlaysABrokenRecordIsAnsweredWithNone) {
  PackTest::PackWorld world;
  // Pack 1's settings bundle with one record of each kind; its scenes as the world made them.
  Bundle::BundleWriter settings(LevelPackNames::SettingsBundle(1), "1");
  nlohmann::json gap = Whole(0);
  gap.erase("SilverTime");
  nlohmann::json gold = Whole(1);
  gold["GoldTime"] = 120;
  nlohmann::json negative = Whole(29);
  negative["ResourcesOnStart"] = {{{"ResourceType", "Wood"}, {"ResourceCount", -4}}};
  settings.AddRecord(LevelPackNames::LevelSettingsPath(0), gap);
  settings.AddRecord(LevelPackNames::LevelSettingsPath(1), gold);
  settings.AddRecord(LevelPackNames::LevelSettingsPath(29), negative);
  world.UsePack1(world.Pack1, settings);
  world.Start();
  ASSERT_TRUE(world.StepUntil([&] { return !world.Offline->IsLoading(); }));

  std::map<int, std::shared_ptr<LevelSettings>> answers;
  for (int level : {0, 1, 29})
    world.Collector->GetLevelSettings(level, [&answers, level](auto record) { answers[level] = record; });
  ASSERT_TRUE(world.StepUntil([&] { return answers.size() == 3; }));

  ASSERT_NE(answers[0], nullptr);
  EXPECT_EQ(answers[0]->SilverTime, 0);
  EXPECT_EQ(answers[0]->FullTime, 120);
  EXPECT_TRUE(Logged(*world.LogSink, Engine::LogLevel::Warning,
                                      "LevelSettings of level 0 field \"SilverTime\": missing; it takes its default"));
  EXPECT_EQ(answers[1], nullptr);
  EXPECT_TRUE(Logged(*world.LogSink, Engine::LogLevel::Error,
                                      "LevelSettings of level 1 field \"GoldTime\": 120 is not below the full time 120"));
  EXPECT_EQ(answers[29], nullptr);
  EXPECT_TRUE(Logged(*world.LogSink, 
      Engine::LogLevel::Error,
      "LevelSettings of level 29 field \"ResourcesOnStart[0]\" field \"ResourceCount\": is a negative count"));
}

}  // namespace
