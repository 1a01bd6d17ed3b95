// Level settings records the game cannot play: the content builder refuses each at build time and
// the game refuses it when a pack hands it over, in the same words.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bundle/BundleWriter.h"
#include "services/PackManager/LevelPackNames.h"
#include "tests/services/ContentBuilderRun.h"
#include "tests/services/PackTestSupport.h"

namespace {

using Game::Managers::LevelSettingsManager::LevelSettings;
using Game::Managers::PackManager::LevelPackNames;

// Valid for whichever level is passed, with silver 30, gold 60 and full time 120. The cases change
// goals by index, so the count goal has to stay at 0 and the event goal at 1.
nlohmann::json Playable(int level) {
  return {{"type", "LevelSettings"}, {"FailCount", 0}, {"FullTime", 120},
          {"GoalDefinitions", {"type=count\nresource=Food\ncount=3", "type=event\nevent=rock\ncount=2"}},
          {"GoldTime", 60}, {"SilverTime", 30}, {"Level", level}, {"PredictedFailCount", 0},
          {"ResourcesOnStart", nlohmann::json::array()}, {"VisibleResourceTypes", nlohmann::json::array()},
          {"SpellsOnLevel", nlohmann::json::array()}};
}

// Repeats a line, each copy ending in a line break: "k=v" with 2 gives "k=v\nk=v\n".
std::string Lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

// One fault: how to spoil a playable record, and the words that both the game and the builder must
// then use.
struct Case {
  const char* Label;
  // Runs twice per case, once on the pack's record and once on the builder's, so it must make the
  // same change each time and keep no state.
  std::function<void(nlohmann::json&)> Change;
  // The refusal after "LevelSettings of level <L> field ".
  std::string Fault;
};

// The list is built on the first call and kept, so the reference it returns stays valid for the
// whole run.
const std::vector<Case>& Cases() {
  using J = nlohmann::json;
  // A case's position sets its level, which is its index plus 1. The record naming level 7 is
  // fifth and so sits at level 5; moved to seventh place it would name its own level and no longer
  // be wrong. The last case has type, event and 99,999 lines of "k=v", together 100,001 keys, one
  // above the limit; repeated keys count each time.
  static const std::vector<Case> cases = {
      {"no full time", [](J& r) { r["FullTime"] = 0; }, "\"FullTime\": 0 is not above 0"},
      {"a negative full time", [](J& r) { r["FullTime"] = -30; }, "\"FullTime\": -30 is not above 0"},
      {"silver above gold", [](J& r) { r["SilverTime"] = 61; }, "\"SilverTime\": 61 is above the gold time 60"},
      {"a negative silver time", [](J& r) { r["SilverTime"] = -1; }, "\"SilverTime\": is a negative time"},
      {"a record naming another level", [](J& r) { r["Level"] = 7; }, "\"Level\": 7 is not this record's level {L}"},
      {"a count goal of 0", [](J& r) { r["GoalDefinitions"][0] = "type=count\nresource=Food\ncount=0"; },
       "\"GoalDefinitions[0]\": \"count\" must be a whole number from 1 to 100000, not \"0\""},
      {"a count goal of -2^31", [](J& r) { r["GoalDefinitions"][0] = "type=count\nresource=Food\ncount=-2147483648"; },
       "\"GoalDefinitions[0]\": \"count\" must be a whole number from 1 to 100000, not \"-2147483648\""},
      {"a count goal of 2^31-1", [](J& r) { r["GoalDefinitions"][0] = "type=count\nresource=Wood\ncount=2147483647"; },
       "\"GoalDefinitions[0]\": \"count\" must be a whole number from 1 to 100000, not \"2147483647\""},
      {"an event goal without a count", [](J& r) { r["GoalDefinitions"][1] = "type=event\nevent=rock"; },
       "\"GoalDefinitions[1]\": \"count\" must be a whole number from 1 to 100000, not \"\""},
      {"a task goal of no objects", [](J& r) { r["GoalDefinitions"][1] = "type=task\nguids=farm\ncount=0"; },
       "\"GoalDefinitions[1]\": \"count\" must be a whole number from 1 to 100000, not \"0\""},
      {"a count goal of no resource", [](J& r) { r["GoalDefinitions"][0] = "type=count\ncount=3"; },
       "\"GoalDefinitions[0]\": \"resource\" \"\" is no resource type"},
      {"a goal of 100001 keys", [](J& r) { r["GoalDefinitions"][1] = "type=event\nevent=rock\n" + Lines("k=v", 99'999); },
       "\"GoalDefinitions[1]\": INI text has more than 100000 keys"},
  };
  return cases;
}

// Fills in the level where the fault mentions it. For level 5, "{L}" becomes 5 and the text reads:
// LevelSettings of level 5 field "Level": 7 is not this record's level 5.
std::string Expected(const Case& c, int level) {
  std::string fault = c.Fault;
  const auto at = fault.find("{L}");
  if (at != std::string::npos) fault.replace(at, 3, std::to_string(level));
  return "LevelSettings of level " + std::to_string(level) + " field " + fault;
}

TEST(LevelSettingsRefusal, TheGameRefusesEachRecordTheBuilderRefusesInTheSameWords) {
  // The game: one pack whose level i holds case i (level 0 stays playable).
  PackTest::PackWorld world;
  const std::vector<Case>& cases = Cases();
  std::vector<int> levels;
  // Runs up to and including the number of cases, because level 0 is extra: 12 cases need levels 0
  // to 12.
  for (int level = 0; level <= static_cast<int>(cases.size()); ++level) levels.push_back(level);
  Bundle::BundleWriter settings(LevelPackNames::SettingsBundle(1), "1");
  // The control record: if it were refused as well, the refusals below would say nothing about the
  // single faults.
  settings.AddRecord(LevelPackNames::LevelSettingsPath(0), Playable(0));
  for (size_t i = 0; i < cases.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    nlohmann::json record = Playable(level);
    cases[i].Change(record);
    settings.AddRecord(LevelPackNames::LevelSettingsPath(level), record);
  }
  world.UsePack1(PackTest::MakePack(1, levels), settings);
  world.Start();
  // The pack has to finish loading before settings are asked for.
  ASSERT_TRUE(world.StepUntil([&] { return !world.Offline->IsLoading(); }));
  std::map<int, std::shared_ptr<LevelSettings>> answers;
  for (int level = 0; level <= static_cast<int>(cases.size()); ++level)
    world.Collector->GetLevelSettings(level, [&answers, level](auto record) { answers[level] = record; });
  // A refused record still calls back, with null, and that adds an entry to the map. The size
  // therefore reaches the number of cases plus one even though a single record is playable.
  ASSERT_TRUE(world.StepUntil([&] { return answers.size() == cases.size() + 1; }));
  ASSERT_NE(answers[0], nullptr) << "the playable record";
  std::vector<std::string> errors;
  for (const auto& entry : world.LogSink->Entries())
    if (entry.Level == Engine::LogLevel::Error) errors.push_back(entry.Text);

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const int level = static_cast<int>(i) + 1;
    const std::string expected = Expected(c, level);
    EXPECT_EQ(answers[level], nullptr) << c.Label;
    bool logged = false;
    // Looks for an error that ends in the expected text, so words in front of it are allowed. The
    // size is compared first because the subtraction would wrap around for a shorter message.
    for (const std::string& error : errors)
      logged = logged || (error.size() >= expected.size() && error.compare(error.size() - expected.size(), expected.size(), expected) == 0);
    EXPECT_TRUE(logged) << c.Label << ": no error ends in " << expected;

    // The builder, on content holding only that level.
    ContentBuilderTest::Folder content;
    content.Write("scenes/empty.json",
                  R"({"format": 1, "context": {"installers": [{"type": "VersionManagerInstaller", "settings": {"Version": "2.0.0"}}]}, "objects": []})");
    // Built and changed in the same way as the pack's record for this level, so a difference in
    // wording can only come from the two readers.
    nlohmann::json record = Playable(level);
    c.Change(record);
    const std::string file = "levels/pack1/level_" + std::to_string(level);
    content.Write(file + ".json", R"({"format": 1, "objects": []})");
    content.Write(file + ".settings.json", record.dump());
    const auto run = ContentBuilderTest::RunBuilder(content.Path, content.Path / "out" / "data");
    // The build has to fail as a whole; printing the message and going on would not be enough.
    EXPECT_NE(run.ExitCode, 0) << c.Label;
    // The builder puts the file's path in front, and after it comes the very sentence that the
    // game logged.
    EXPECT_NE(run.Output.find(file + ".settings.json: " + expected), std::string::npos) << c.Label << ": " << run.Output;
  }
}

}  // namespace
