/*
 * Checks how one JSON record becomes a LevelSettings, or a refusal with an error text. Most cases
 * start from a complete valid record, replace one field and read it again, so a refusal can be
 * traced to that field. The reader is given the record, the level asked for, an error string and
 * optionally a list of warnings. A missing field leaves a default and a warning, while a wrong one
 * gives no settings and an error that names level and field. The last test covers goal texts that
 * look odd but must still be accepted.
 */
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

// A record with no field missing, valid for level 31, so callers must read it as that level. Its
// times keep the order the reader demands: silver 60 is not above gold 120, and gold is below the
// full time 180. Tests that change one field rely on the others staying valid.
nlohmann::json FullRecord() {
  return nlohmann::json::parse(R"({
    "type": "LevelSettings", "FailCount": 2, "FullTime": 180, "GoldTime": 120, "SilverTime": 60, "Level": 31,
    "PredictedFailCount": 3, "GoalDefinitions": ["type=count\nresource=Food\ncount=6", "type=event\nevent=rock\ncount=1"],
    "ResourcesOnStart": [{"ResourceCount": 2, "ResourceType": "Food", "EffectType": "Food"},
                         {"ResourceCount": 5, "ResourceType": "HardGem", "EffectType": "Gold"}],
    "VisibleResourceTypes": ["Food", "Wood", "SpellPoint"],
    "SpellsOnLevel": [{"SpellType": "AdditionalWorker", "Value": 40}, {"SpellType": "BonusResources", "Value": 100}]
  })");
}

TEST(LevelSettingsReader, ReadsEveryFieldWithEnumerationsByName) {
  std::string error;
  std::vector<std::string> warnings;
  // The result is empty on a refusal; the next line then prints the error text, which says which
  // field was at fault.
  auto settings = LevelSettingsReader::Read(FullRecord(), 31, error, &warnings);
  ASSERT_TRUE(settings) << error;
  LevelSettings expected;
  expected.FailCount = 2;
  expected.FullTime = 180;
  expected.GoldTime = 120;
  expected.SilverTime = 60;
  expected.Level = 31;
  expected.PredictedFailCount = 3;
  expected.GoalDefinitions = {"type=count\nresource=Food\ncount=6", "type=event\nevent=rock\ncount=1"};
  // The stacks are written as count, type, effect. The effect is read from its own name and not
  // derived from the type: HardGem goes with Gold here.
  expected.ResourcesOnStart = {{2, EResourceType::Food, EResourceEffectType::Food},
                               {5, EResourceType::HardGem, EResourceEffectType::Gold}};
  expected.VisibleResourceTypes = {EResourceType::Food, EResourceType::Wood, EResourceType::SpellPoint};
  expected.SpellsOnLevel = {{ESpellType::AdditionalWorker, 40}, {ESpellType::BonusResources, 100}};
  // Compares the whole struct, so a field that the reader skipped would show up as a difference
  // from the values set above.
  EXPECT_EQ(*settings, expected);
  EXPECT_TRUE(warnings.empty());
}

TEST(LevelSettingsReader, AFieldLeftOutKeepsTheRecordsDefaultWithAWarningNamingLevelAndField) {
  std::string error;
  std::vector<std::string> warnings;
  // Three top-level fields besides the type are present, and the single start stack has just its
  // resource type. This tests gaps at both depths, in the record and inside a stack.
  auto settings = LevelSettingsReader::Read(
      nlohmann::json::parse(
          R"({"type": "LevelSettings", "Level": 4, "FullTime": 90, "ResourcesOnStart": [{"ResourceType": "Wood"}]})"),
      4, error, &warnings);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->Level, 4);
  EXPECT_EQ(settings->FullTime, 90);
  // Left out, the level is the one asked for.
  std::string leftOut;
  // No warnings list is passed here: it is optional, and gaps are still filled without it.
  auto unnamed = LevelSettingsReader::Read(nlohmann::json::parse(R"({"type": "LevelSettings", "FullTime": 90})"), 6, leftOut);
  ASSERT_TRUE(unnamed) << leftOut;
  EXPECT_EQ(unnamed->Level, 6);
  EXPECT_EQ(settings->GoldTime, 0);
  EXPECT_TRUE(settings->GoalDefinitions.empty());
  ASSERT_EQ(settings->ResourcesOnStart.size(), 1u);
  // A stack's own gaps take other defaults than the record's numbers: the count becomes 1, not 0,
  // and the effect becomes Food even though the resource is Wood.
  EXPECT_EQ(settings->ResourcesOnStart[0], (ResourceStack{1, EResourceType::Wood, EResourceEffectType::Food}));
  // The order matters, since the warnings are compared one by one. The stack's missing
  // ResourceCount and EffectType are not listed: those gaps are filled without a warning, and the
  // size check below would fail if one were added.
  const std::vector<std::string> missing = {"FailCount", "GoalDefinitions", "GoldTime", "SilverTime",
                                            "PredictedFailCount", "VisibleResourceTypes", "SpellsOnLevel"};
  // Fatal on purpose: with fewer warnings the loop below would index past the end of the vector.
  ASSERT_EQ(warnings.size(), missing.size());
  for (size_t i = 0; i < missing.size(); ++i)
    EXPECT_EQ(warnings[i], "LevelSettings of level 4 field \"" + missing[i] + "\": missing; it takes its default");
}

TEST(LevelSettingsReader, ABrokenRecordIsRefusedNamingLevelAndField) {
  // Value replaces the field Key in a full record, and Error is a part of the message that must
  // then appear.
  struct Case {
    const char* Label;
    const char* Key;
    // Braces build JSON here: {3} is an array holding 3, and {{{"ResourceType", "Stone"}}} is an
    // array holding one object. One brace pair less would be a different value and test something
    // else.
    nlohmann::json Value;
    const char* Error;
  };
  // Some rows sit right at a limit. A gold time of 180 equals the full time and is refused, so it
  // must be strictly below. The value 1 << 40 is a whole number but does not fit 32 bits, so it
  // gets another message than 1.5. Names are matched with their case: "wood" is unknown where
  // "Wood" is not.
  const std::vector<Case> cases = {
      {"another type", "type", "Level", "LevelSettings of level 31: not a LevelSettings record"},
      {"a type that is no text", "type", 3, "LevelSettings of level 31: not a LevelSettings record"},
      {"a time as text", "FullTime", "180", "field \"FullTime\": expected an integer"},
      {"a time with a fraction", "GoldTime", 1.5, "field \"GoldTime\": expected an integer"},
      {"a time past 32 bits", "SilverTime", int64_t{1} << 40, "field \"SilverTime\": expected a 32-bit integer"},
      {"goals that are no list", "GoalDefinitions", "type=count", "field \"GoalDefinitions\": expected an array of strings"},
      {"a goal that is no text", "GoalDefinitions", {"type=count", 7}, "field \"GoalDefinitions\": expected an array of strings"},
      {"a start stack that is no object", "ResourcesOnStart", {3}, "field \"ResourcesOnStart[0]\": expected an object"},
      {"an unknown resource", "ResourcesOnStart", {{{"ResourceType", "Stone"}}},
       "field \"ResourcesOnStart[0]\" field \"ResourceType\": unknown value \"Stone\""},
      {"an effect by number", "ResourcesOnStart", {{{"EffectType", 2}}},
       "field \"ResourcesOnStart[0]\" field \"EffectType\": expected a string"},
      {"a count as text", "ResourcesOnStart", {{{"ResourceCount", "2"}}},
       "field \"ResourcesOnStart[0]\" field \"ResourceCount\": expected an integer"},
      {"a negative start count", "ResourcesOnStart", {{{"ResourceCount", -2}}},
       "field \"ResourcesOnStart[0]\" field \"ResourceCount\": is a negative count"},
      {"a negative fail count", "FailCount", -1, "field \"FailCount\": is a negative count"},
      {"a negative predicted fail count", "PredictedFailCount", -3, "field \"PredictedFailCount\": is a negative count"},
      {"a gold time at the full time", "GoldTime", 180, "field \"GoldTime\": 180 is not below the full time 180"},
      {"a gold time past the full time", "GoldTime", 200, "field \"GoldTime\": 200 is not below the full time 180"},
      {"a negative gold time", "GoldTime", -1, "field \"GoldTime\": is a negative time"},
      {"a visible type in lower case", "VisibleResourceTypes", {"Food", "wood"},
       "field \"VisibleResourceTypes[1]\": unknown value \"wood\""},
      {"an unknown spell", "SpellsOnLevel", {{{"SpellType", "Fireball"}, {"Value", 10}}},
       "field \"SpellsOnLevel[0]\" field \"SpellType\": unknown value \"Fireball\""},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row, so the faults of earlier rows do not add up and mask the one
    // under test.
    nlohmann::json record = FullRecord();
    record[c.Key] = c.Value;
    std::string error;
    EXPECT_FALSE(LevelSettingsReader::Read(record, 31, error)) << c.Label;
    EXPECT_NE(error.find(c.Error), std::string::npos) << c.Label << ": " << error;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the level, while the line above accepts its text anywhere.
    EXPECT_EQ(error.rfind("LevelSettings of level 31", 0), 0u) << c.Label << ": " << error;
  }
  std::string error;
  // A record that is not an object at all gets the same refusal as one of another type; the reader
  // must not look up fields in it first.
  EXPECT_FALSE(LevelSettingsReader::Read(nlohmann::json::array({1, 2}), 31, error));
  EXPECT_EQ(error, "LevelSettings of level 31: not a LevelSettings record");
}

}  // namespace

namespace {

// In the first row "icon=Food" has no type and ends the list, so the unknown resource and zero
// count behind it are not checked. In the last row 1 and 100000 are both allowed, and "COUNT=
// 100000 " shows that the key's case and the blanks around the value do not matter. The lower-case
// "wood" passes too, unlike in VisibleResourceTypes.
TEST(LevelSettingsReader, GoalDefinitionsAreCheckedAsTheGameReadsThem) {
  struct Case {
    const char* Label;
    std::vector<std::string> Definitions;
  };
  // Each of these reads: what the goals would skip or take a fallback for is no refusal.
  const std::vector<Case> cases = {
      {"a list ended by a definition without a type is not read further",
       {"type=count\nresource=Food\ncount=6", "icon=Food", "type=count\nresource=Stone\ncount=0"}},
      {"an unknown type is skipped", {"type=bonus\ncount=0"}},
      {"a count goal without a whole count takes what the objects give", {"type=count\nresource=wood\ncount=many"}},
      {"a task goal without a whole count takes the objects found", {"type=task\nguids=farm"}},
      {"the bounds themselves", {"type=count\nresource=Gold\ncount=1", "type=event\nevent=rock\nCOUNT= 100000 "}},
  };
  for (const Case& c : cases) {
    nlohmann::json record = FullRecord();
    // Replaces both goals of the full record, so the list under test is the whole list that the
    // reader sees.
    record["GoalDefinitions"] = c.Definitions;
    std::string error;
    EXPECT_TRUE(LevelSettingsReader::Read(record, 31, error)) << c.Label << ": " << error;
  }
}

}  // namespace
