#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "services/PackManager/LevelSettingsReader.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceEffectType;
using Game::Entities::Enums::EResourceType;
using Game::Managers::LevelSettingsManager::LevelSettings;
using Game::Managers::PackManager::LevelSettingsReader;
using Game::Managers::SpellManager::ESpellType;

nlohmann::json FullRecord() {
  return nlohmann::json::parse(R"({
    "type": "LevelSettings", "FailCount": 2, "FullTime": 180, "GoldTime": 120, "SilverTime": 60, "Level": 31,
    "PredictedFailCount": 3, "GoalDefinitions": ["type=count\nresource=Food\ncount=6", "type=event"],
    "ResourcesOnStart": [{"ResourceCount": 2, "ResourceType": "Food", "EffectType": "Food"},
                         {"ResourceCount": 5, "ResourceType": "HardGem", "EffectType": "Gold"}],
    "VisibleResourceTypes": ["Food", "Wood", "SpellPoint"],
    "SpellsOnLevel": [{"SpellType": "AdditionalWorker", "Value": 40}, {"SpellType": "BonusResources", "Value": 100}]
  })");
}

TEST(LevelSettingsReader, ReadsEveryFieldWithEnumerationsByName) {
  std::string error;
  auto settings = LevelSettingsReader::Read(FullRecord(), error);
  ASSERT_TRUE(settings) << error;
  LevelSettings expected;
  expected.FailCount = 2;
  expected.FullTime = 180;
  expected.GoldTime = 120;
  expected.SilverTime = 60;
  expected.Level = 31;
  expected.PredictedFailCount = 3;
  expected.GoalDefinitions = {"type=count\nresource=Food\ncount=6", "type=event"};
  expected.ResourcesOnStart = {{2, EResourceType::Food, EResourceEffectType::Food},
                               {5, EResourceType::HardGem, EResourceEffectType::Gold}};
  expected.VisibleResourceTypes = {EResourceType::Food, EResourceType::Wood, EResourceType::SpellPoint};
  expected.SpellsOnLevel = {{ESpellType::AdditionalWorker, 40}, {ESpellType::BonusResources, 100}};
  EXPECT_EQ(*settings, expected);
}

TEST(LevelSettingsReader, AFieldLeftOutKeepsTheRecordsDefault) {
  std::string error;
  auto settings = LevelSettingsReader::Read(
      nlohmann::json::parse(R"({"type": "LevelSettings", "Level": 4, "ResourcesOnStart": [{"ResourceType": "Wood"}]})"),
      error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->Level, 4);
  EXPECT_EQ(settings->FullTime, 0);
  EXPECT_TRUE(settings->GoalDefinitions.empty());
  ASSERT_EQ(settings->ResourcesOnStart.size(), 1u);
  EXPECT_EQ(settings->ResourcesOnStart[0], (ResourceStack{1, EResourceType::Wood, EResourceEffectType::Food}));
}

TEST(LevelSettingsReader, ABrokenRecordIsRefusedNamingTheField) {
  struct Case {
    const char* Label;
    const char* Key;
    nlohmann::json Value;
    const char* Error;
  };
  const std::vector<Case> cases = {
      {"another type", "type", "Level", "not a LevelSettings record"},
      {"a type that is no text", "type", 3, "not a LevelSettings record"},
      {"a time as text", "FullTime", "180", "\"FullTime\" must be a whole number"},
      {"a time with a fraction", "GoldTime", 1.5, "\"GoldTime\" must be a whole number"},
      {"a time past 32 bits", "SilverTime", int64_t{1} << 40, "\"SilverTime\" must be a whole number"},
      {"goals that are no list", "GoalDefinitions", "type=count", "\"GoalDefinitions\" must be an array"},
      {"a goal that is no text", "GoalDefinitions", {"type=count", 7}, "\"GoalDefinitions[1]\" must be an INI text"},
      {"a start stack that is no object", "ResourcesOnStart", {3}, "\"ResourcesOnStart[0]\" must be an object"},
      {"an unknown resource", "ResourcesOnStart", {{{"ResourceType", "Stone"}}},
       "\"ResourcesOnStart[0].ResourceType\" has no value named \"Stone\""},
      {"an effect by number", "ResourcesOnStart", {{{"EffectType", 2}}}, "\"ResourcesOnStart[0].EffectType\" must be a name"},
      {"a count as text", "ResourcesOnStart", {{{"ResourceCount", "2"}}},
       "\"ResourcesOnStart[0].ResourceCount\" must be a whole number"},
      {"a visible type in lower case", "VisibleResourceTypes", {"Food", "wood"},
       "\"VisibleResourceTypes[1]\" has no value named \"wood\""},
      {"an unknown spell", "SpellsOnLevel", {{{"SpellType", "Fireball"}, {"Value", 10}}},
       "\"SpellsOnLevel[0].SpellType\" has no value named \"Fireball\""},
  };
  for (const Case& c : cases) {
    nlohmann::json record = FullRecord();
    record[c.Key] = c.Value;
    std::string error;
    EXPECT_FALSE(LevelSettingsReader::Read(record, error)) << c.Label;
    EXPECT_EQ(error, c.Error) << c.Label;
  }
  std::string error;
  EXPECT_FALSE(LevelSettingsReader::Read(nlohmann::json::array({1, 2}), error));
  EXPECT_EQ(error, "not a LevelSettings record");
}

}  // namespace
