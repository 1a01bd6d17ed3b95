// The finished levels of each profile: best values field by field, the level achievements, the
// records kept in each profile's own storage across restarts and profile switches, what a damaged
// record still gives, and the progression after a finished level.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "platform/codec/NrbfValue.h"
#include "rules/LevelCompletedManager/LevelCompletedRecord.h"
#include "rules/LevelCompletedManager/LevelProgression.h"
#include "rules/LevelCompletedManager/Signals/LevelCompletedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "tests/rules/RecordsFixture.h"

namespace {

using namespace RulesTest;
using Game::Helpers::DevModeManager::Signals::DevModeChangedSignal;
using Game::Managers::LevelCompletedManager::LevelCompletedRecord;
using Game::Managers::LevelCompletedManager::LevelProgression;
using Game::Managers::LevelCompletedManager::Signals::LevelCompletedSignal;
using Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using Game::Managers::SaveManager::SaveClasses;
using Game::Managers::SaveManager::SaveGraph;
using Game::Managers::SaveManager::SaveRecord;
using Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal;
using LevelInfo = LevelCompletedManager::LevelInfo;
using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;

// Level 5 is finished twice with mixed results, so no single call holds the best of everything.
// The second is better in score but worse in stars and time, which tells a merge field by field
// from one that keeps a whole result.
TEST(LevelWorldRecords, BestStarsScoreAndTimeAreKeptFieldByFieldAndTheSignalCarriesThisResult) {
  LevelWorld world;
  // A fatal assertion inside a helper or constructor returns only from that function, not from the
  // test. This check ends the test here, before it works on a world that did not come up.
  if (testing::Test::HasFatalFailure()) return;
  auto& records = world.App<LevelCompletedManager>();
  const std::string name = ProfileName(world);
  Heard<LevelCompletedSignal> completed(world.Bus());
  EXPECT_EQ(records.IsLevelGetStar(name, 5), 0) << "a profile that never finished a level";
  EXPECT_EQ(records.GetLevelCompletedCount(name), 0);
  EXPECT_FALSE(records.GetProfileInfo(name));

  // LevelCompleted has no chapter argument: the record takes the profile's current chapter. It
  // must therefore be set before each call, and it changes between the two results of level 5 so
  // that the record shows which of them it kept.
  world.Profile().SetCurrentChapter(2);
  records.LevelCompleted(5, 3, 100, name, 80.0f);
  world.Profile().SetCurrentChapter(3);
  records.LevelCompleted(5, 1, 150, name, 95.0f);
  records.LevelCompleted(6, 2, 70, name, 60.5f);

  // The signal carries the stars of the result just reported, not the best ones: the second entry
  // for level 5 says 1 although its record stays at 3.
  EXPECT_EQ(completed.All, (std::vector<LevelCompletedSignal>{{5, 3}, {5, 1}, {6, 2}}));
  auto profile = records.GetProfileInfo(name);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->ProfileName, name);
  // From (3 stars, 100, 80.0) and (1 star, 150, 95.0) the record keeps the higher stars, 3, the
  // higher score, 150, and the lower time, 80.0. The chapter stays 2 although the second result
  // came in chapter 3.
  EXPECT_EQ(profile->ProfileData.at(5), (LevelInfo{2, false, 3, 5, 150, 80.0f})) << "chapter of the first record";
  EXPECT_EQ(profile->ProfileData.at(6), (LevelInfo{3, false, 2, 6, 70, 60.5f}));
  EXPECT_EQ(records.GetLevelCompletedCount(name), 2);
  // The total adds the best score of each level, 150 + 70; the replaced 100 of level 5 no longer
  // counts.
  EXPECT_EQ(records.GetAllProfileScore(name), 220);
  EXPECT_EQ(records.GetLevelCompliteToChapters(name, 2), 1);
  EXPECT_EQ(records.GetLevelCompliteToChapters(name, 3), 1);
  EXPECT_TRUE(records.CheckCompliteLevel(name, 6));
  EXPECT_FALSE(records.CheckCompliteLevel(name, 7));
  // A name without records gives zero stars instead of an error, so callers need not check first
  // that the profile exists.
  EXPECT_EQ(records.IsLevelGetStar("Nobody", 5), 0);

  records.SetLevelInfoFXMapActivity(name, 6, true);
  // Level 7 has no record. Setting its flag must stay without effect, since a record made just for
  // the flag would count as a finished level and raise the count below from 2 to 3.
  records.SetLevelInfoFXMapActivity(name, 7, true);
  EXPECT_TRUE(records.GetLevelInfoFXMapActivity(name, 6));
  EXPECT_FALSE(records.GetLevelInfoFXMapActivity(name, 7)) << "no record is made for the flag";
  EXPECT_EQ(records.GetLevelCompletedCount(name), 2);
  // Each change is in the profile's storage at once.
  auto stored = LevelCompletedRecord::FromRecord(world.Profile().GetLevelCompletedSettings(), world.Game->engine->Log());
  // Read back from the storage without a call to Save() and without asking the manager, so a
  // change held only in the manager's memory would fail here.
  ASSERT_EQ(stored.CompletedLevel.size(), 1u);
  EXPECT_TRUE(stored.CompletedLevel[0].ProfileData.at(6).FxMapActivity);
}

// A level can bring signals from three sources: its own row in the table, a three star result, and
// an existing record of level 58. The rows build on each other, so moving one across level 58
// changes what it must expect.
TEST(LevelWorldRecords, LevelAchievementsFollowTheTableAndTheAllDoorsRecord) {
  LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  auto& records = world.App<LevelCompletedManager>();
  const std::string name = ProfileName(world);
  using Events = std::vector<AchievementProgressedSignal>;
  // The doors signal carries 10 where the others in this test carry 1. It is named once here
  // because each row from level 58 on expects it, first in its list.
  const AchievementProgressedSignal doors{"open_all_doors", 10};
  struct Case {
    int Level;
    int Stars;
    // Compared as a whole vector, so the order and the number of signals are part of the rule, not
    // just which ones arrive. Level 58 hears the doors twice, later levels once.
    Events Expected;
  };
  // In this order on one profile: level 58's record counts towards the doors from then on.
  const std::vector<Case> cases = {
      {0, 1, {{"level_1", 1}}},
      {1, 2, {}},
      {9, 0, {{"level_10", 1}}},
      {14, 1, {{"break_all_portals", 1}, {"chapter_1", 1}}},
      {29, 1, {{"chapter_2", 1}}},
      {44, 1, {{"chapter_3", 1}}},
      {58, 1, {doors, doors}},
      {59, 1, {doors, {"kill_all_minions", 1}, {"chapter_4", 1}}},
      {78, 2, {doors, {"chapter_5", 1}}},
      {3, 3, {doors, {"level_3stars", 1}, {"level_10_3stars", 1}, {"level_30_3stars", 1}}},
  };
  for (const Case& c : cases) {
    // A new listener for each row hears only that row's signals, while the records of the earlier
    // rows stay in the profile. Level 3, which has no entry of its own, then shows the doors
    // signal and the three for three stars alone.
    Heard<AchievementProgressedSignal> heard(world.Bus());
    records.LevelCompleted(c.Level, c.Stars, 10, name, 30.0f);
    EXPECT_EQ(heard.All, c.Expected) << "level " << c.Level;
  }
  // Another profile without level 58 hears no doors.
  Heard<AchievementProgressedSignal> heard(world.Bus());
  // The doors depend on the records of the profile named in the call. Level 58 is finished under
  // the first name only, so here level 14 gives its own two signals and then the three for three
  // stars.
  records.LevelCompleted(14, 3, 10, "Other", 30.0f);
  EXPECT_EQ(heard.All, (Events{{"break_all_portals", 1}, {"chapter_1", 1}, {"level_3stars", 1}, {"level_10_3stars", 1},
                               {"level_30_3stars", 1}}));
}

// What the profile's storage itself holds: its entries' names and levels.
std::vector<std::pair<std::string, std::vector<int>>> StoredEntries(LevelWorld& world,
                                                                     Game::Managers::SaveManager::ISaveStorage& storage) {
  // Going past the manager shows where a record was really written. Asking the manager by profile
  // name would also find a record that sits in the wrong storage.
  std::vector<std::pair<std::string, std::vector<int>>> entries;
  for (const auto& p :
       LevelCompletedRecord::FromRecord(storage.GetLevelCompletedSettings(), world.Game->engine->Log()).CompletedLevel) {
    std::vector<int> levels;
    for (const auto& [level, info] : p.ProfileData) levels.push_back(level);
    entries.emplace_back(p.ProfileName, levels);
  }
  return entries;
}

// The manager is called with a profile name, while the saves have one active storage at a time.
// The test moves between the two and checks after each step that a result reached the storage of
// the named profile only.
TEST(LevelWorldRecords, EachProfileKeepsItsOwnRecordsAcrossSwitches) {
  LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  auto& records = world.App<LevelCompletedManager>();
  auto& saves = world.Saves();
  const std::string player = ProfileName(world);
  // Creating the storage does not make it the active one. The switch to Anna comes later as a step
  // of its own, so the result of level 1 is still recorded with the first profile active.
  ASSERT_TRUE(saves.CreateStorage("Anna", "Anna.dat"));
  // Both storages are held by reference through all the switches below, so a switch must leave the
  // storage objects where they are.
  auto& playerStorage = *saves.GetByNameStorageReferences(player);
  auto& annaStorage = *saves.GetByNameStorageReferences("Anna");
  using Entries = std::vector<std::pair<std::string, std::vector<int>>>;

  records.LevelCompleted(1, 2, 10, player, 40.0f);
  saves.SetActiveStorageToName("Anna");
  EXPECT_EQ(records.GetLevelCompletedCount("Anna"), 0) << "Anna starts with nothing of the other profile";
  records.LevelCompleted(2, 3, 20, "Anna", 30.0f);
  // Anna is active at this point. The answer of 1 must come from the inactive profile's own
  // storage, and level 2, just recorded for Anna, must not be counted in it.
  EXPECT_EQ(records.GetLevelCompletedCount(player), 1) << "the other profile's records are read from its storage";
  saves.SetActiveStorageToName(player);
  records.LevelCompleted(3, 1, 5, player, 50.0f);

  // Level 3 joins level 1 after switching back. A manager that went on with Anna's records would
  // have lost level 1 here or written level 2 into this storage.
  EXPECT_EQ(StoredEntries(world, playerStorage), (Entries{{player, {1, 3}}}));
  EXPECT_EQ(StoredEntries(world, annaStorage), (Entries{{"Anna", {2}}}));
  EXPECT_EQ(records.IsLevelGetStar("Anna", 2), 3);
  EXPECT_EQ(records.GetAllProfileScore(player), 15);
  // A record put into the storage by someone else is read from there, not from an older copy.
  annaStorage.SetLevelCompletedSettings(playerStorage.GetLevelCompletedSettings());
  // Anna's storage now holds an entry under the other profile's name only. Her level 2 is gone
  // with the replaced record, so a count of 1 would mean that an older copy was still in use.
  EXPECT_EQ(records.GetLevelCompletedCount("Anna"), 0);
  EXPECT_EQ(records.GetLevelCompletedCount(player), 2);
  // Now both storages hold one record object: a new result of one profile stays out of the other.
  records.LevelCompleted(3, 3, 9, player, 45.0f);
  records.LevelCompleted(4, 1, 1, player, 45.0f);
  // Level 4 shows up in the player's storage alone. A new result must therefore be stored as a new
  // record object: changing the old one in place would also change what Anna's storage holds.
  EXPECT_EQ(StoredEntries(world, playerStorage), (Entries{{player, {1, 3, 4}}}));
  EXPECT_EQ(StoredEntries(world, annaStorage), (Entries{{player, {1, 3}}}));
  EXPECT_EQ(records.IsLevelGetStar(player, 3), 3);
}

TEST(LevelWorldRecords, TheLevelRecordSurvivesARestartAndBinaryFormatterReadsIt) {
  // The preferences stand outside both worlds and are handed to each through the options. They are
  // the one thing the second world shares with the first, and they must outlive both.
  Storage::MemoryPlayerPrefs prefs;
  LevelWorldOptions options;
  options.Prefs = &prefs;
  std::string name;
  {
    LevelWorld world(options);
    if (testing::Test::HasFatalFailure()) return;
    auto& records = world.App<LevelCompletedManager>();
    name = ProfileName(world);
    world.Profile().SetCurrentChapter(1);
    // The times 61.25 and 44.5 have exact binary values, so they can be compared for equality
    // after the restart and printed as the same digits by the other reader.
    records.LevelCompleted(7, 2, 120, name, 61.25f);
    records.LevelCompleted(8, 3, 90, name, 44.5f);
    records.SetLevelInfoFXMapActivity(name, 8, true);
    // The results reach the profile's storage at once, but it is this call that takes them to the
    // preferences. It has to come before the block ends and the first world is destroyed.
    world.Saves().Save();
  }
  {
    LevelWorld again(options);
    if (testing::Test::HasFatalFailure()) return;
    auto profile = again.App<LevelCompletedManager>().GetProfileInfo(name);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->ProfileData.size(), 2u);
    EXPECT_EQ(profile->ProfileData.at(7), (LevelInfo{1, false, 2, 7, 120, 61.25f}));
    EXPECT_EQ(profile->ProfileData.at(8), (LevelInfo{1, true, 3, 8, 90, 44.5f}));
  }
  // The restart has been checked by now, so a machine without these tools still runs that half.
  // The skip leaves the test at this line and only the outside reader is left out.
  if (!NrbfTest::HaveMono()) GTEST_SKIP() << "mono and mcs are not installed";
  TempFolder dir;
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before the command below opens it; a named stream would have to be closed first.
  std::ofstream(dir / "profile.b64") << prefs.GetString(name);
  // Error output is joined to the normal output, so a failing run explains itself in the assertion
  // message. It also means that a stray warning breaks the exact comparison that follows.
  auto run = NrbfTest::Shell("mono " + LevelRecordOracle() + " read " + (dir / "profile.b64").string() + " 2>&1");
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(run.Output, "profile " + name +
                            "\nlevel 7 chapter 1 fx false stars 2 score 120 time 61.25\n"
                            "level 8 chapter 1 fx true stars 3 score 90 time 44.5\n");
}

// The record is built by hand with damage at several depths: a member missing, a member of the
// wrong type, a value that is no record, and a list entry without a name. Each costs only its own
// part, and the rest is still read.
TEST(LevelWorldRecords, ADamagedRecordLogsItsKeyAndMemberAndGivesWhatItCan) {
  LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  const std::string name = ProfileName(world);
  const auto i32 = TypeInfo::OfPrimitive(PrimitiveType::Int32);
  const std::string library(SaveClasses::Library);
  // Level 4 with its stars as text, level 7 that is no record, and an entry that is no profile.
  SaveRecord four = SaveGraph::MakeRecord(LevelCompletedRecord::LevelInfoClass);
  // Stars are text, and FxMapActivity and Time are left out. Only the chapter, the level and the
  // score of 40 can be read, which gives three log lines for this one level.
  four->Add("Chapter", i32, 0).Add("IsStar", TypeInfo::OfString(), "three").Add("Level", i32, 4).Add("Score", i32, 40);
  SaveRecord levels = SaveGraph::MakeDictionary(
      SaveGraph::CorlibArgument("System.Int32"), SaveGraph::GameArgument(LevelCompletedRecord::LevelInfoClass), i32,
      TypeInfo::OfObject(), {{4, four}, {7, 5}}, 2);
  SaveRecord profile = SaveGraph::MakeRecord(LevelCompletedRecord::ProfileInfoClass);
  profile->Add("<ProfileName>k__BackingField", TypeInfo::OfString(), name)
      .Add("ProfileData", TypeInfo::OfSystemClass(levels->ClassName()), levels);
  // The second entry is a record of another class without the profile's name. It follows the good
  // entry, so its log line carries index 1 and must not spoil entry 0.
  SaveRecord list = SaveGraph::MakeRecordList(LevelCompletedRecord::ProfileInfoClass, {profile, SaveGraph::MakeRecord("X")});
  SaveRecord settings = SaveGraph::MakeRecord(SaveClasses::LevelCompletedManagerSettings);
  settings->Add("CompletedLevel", TypeInfo::OfSystemClass(list->ClassName()), list);
  world.Profile().SetLevelCompletedSettings(settings);

  auto& records = world.App<LevelCompletedManager>();
  // Level 4 still counts as finished with its 40 points, and its unreadable stars are read as 0.
  // Level 7 is dropped altogether, because the plain number 5 stands where its record should be.
  EXPECT_TRUE(records.CheckCompliteLevel(name, 4));
  EXPECT_EQ(records.GetAllProfileScore(name), 40);
  EXPECT_EQ(records.IsLevelGetStar(name, 4), 0);
  EXPECT_FALSE(records.CheckCompliteLevel(name, 7));
  // The key contains two bytes outside ASCII, and retyping it with a plain letter would no longer
  // match the log. The escape ends before the "o" because that is no hexadecimal digit; a
  // following letter from a to f would be swallowed by it.
  const std::string key = "Saved record \"level_\xD1\x81ompleted\": ";
  const auto& log = *world.Game->Log;
  // The first index is a position in the list, the second is the dictionary's key: [7] is level 7,
  // though it is the second value. Each line must appear exactly once, even though the record has
  // been asked several times above.
  for (const std::string& line : {key + "\"CompletedLevel[0].ProfileData[4].FxMapActivity\" is missing",
                                  key + "\"CompletedLevel[0].ProfileData[4].IsStar\" is not an Int32",
                                  key + "\"CompletedLevel[0].ProfileData[4].Time\" is missing",
                                  key + "\"CompletedLevel[0].ProfileData[7]\" is not a LevelInfo",
                                  key + "\"CompletedLevel[1].<ProfileName>k__BackingField\" is missing"})
    EXPECT_EQ(log.Count(line + "; read as far as it goes"), 1) << line;

  // The next record is stored whole again, with what could be read.
  records.LevelCompleted(4, 2, 30, name, 20.0f);
  // The new result of 2 stars, 30 points and 20.0 meets what was read: 2 beats the 0 for the
  // unreadable stars, 40 stays above 30, and the missing time was read as 0.0, which is lower than
  // 20.0 and therefore stays.
  EXPECT_EQ(records.GetProfileInfo(name)->ProfileData.at(4), (LevelInfo{0, false, 2, 4, 40, 0.0f}));
  SaveRecord wrongList = SaveGraph::MakeRecord(SaveClasses::LevelCompletedManagerSettings);
  // This time the list itself is a number. There is nothing below it to save, so the profile has
  // no records at all, and one line names the type that was expected.
  wrongList->Add("CompletedLevel", i32, 3);
  world.Profile().SetLevelCompletedSettings(wrongList);
  EXPECT_EQ(records.GetLevelCompletedCount(name), 0);
  EXPECT_EQ(log.Count(key + "\"CompletedLevel\" is not a List<ProfileInfo>; read as far as it goes"), 1);
}

// With levels 0 and 1 finished, the first unfinished one is 2, while the profile stands at 9. Only
// the signal with false moves it, and it does so by announcing the settings update for level 2.
TEST(LevelWorldRecords, SwitchingDeveloperModeOffSendsTheProfileBackToItsFirstUnfinishedLevel) {
  LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  auto& records = world.App<LevelCompletedManager>();
  const std::string name = ProfileName(world);
  records.LevelCompleted(0, 1, 1, name, 1.0f);
  records.LevelCompleted(1, 1, 1, name, 1.0f);
  Heard<LevelSettingsUpdatedSignal> updated(world.Bus());
  world.Profile().SetCurrentLevel(9);
  world.Bus().Fire(DevModeChangedSignal{true});
  ASSERT_TRUE(updated.All.empty()) << "switching it on changes nothing";
  world.Bus().Fire(DevModeChangedSignal{false});
  ASSERT_EQ(updated.All.size(), 1u);
  EXPECT_EQ(updated.All[0].Level, 2);
  // The profile is put on level 2 by hand, the level just announced. The same signal must now find
  // nothing to correct, so the number of updates stays at 1.
  world.Profile().SetCurrentLevel(2);
  world.Bus().Fire(DevModeChangedSignal{false});
  EXPECT_EQ(updated.All.size(), 1u) << "a profile on its first unfinished level stays";
}

// Apply has two results that must not be confused: the level it returns and the level and chapter
// it leaves in the profile. Each row sets the profile, finishes one level and checks all three
// values.
TEST(LevelWorldProgression, EveryStepOfTheProgressionOverAFixtureGameSettings) {
  LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  auto& records = world.App<LevelCompletedManager>();
  auto& storage = world.Profile();
  const std::string name = ProfileName(world);
  // L 5, F 20, B 22, M 27; and a bonus range that does not start a chapter.
  const auto fixture = FixtureGameSettings();
  auto offset = fixture;
  // Chapters are 5 levels long and 18 is no multiple of 5, so this range begins inside a chapter.
  // In the plain fixture the first bonus level, 20, is also the start of one.
  offset.FirstBonusLevel = 18;
  offset.LastBonusLevel = 19;
  struct Case {
    const char* Label;
    Game::Managers::GameManager::GameSettings Settings;
    int Level;
    int Chapter;  // stored before
    // What Apply returns, which can differ from the level stored: finishing level 4 returns 5
    // while 4 stays stored, and finishing level 22 returns 0 while 14 is stored.
    int Next;
    int StoredLevel;
    int StoredChapter;
  };
  // Level 4 ends chapter 0 because 4 + 1 is a multiple of 5. From the bonus levels the profile
  // returns to the last level of its stored chapter: 2 * 5 + 4 = 14 for level 22, and 3 * 5 + 4 =
  // 19 for level 20. From 27 on both level and chapter go back to 0.
  const std::vector<Case> cases = {
      {"a level inside a chapter", fixture, 3, 0, 4, 4, 0},
      {"the last level of chapter 0 stays", fixture, 4, 0, 5, 4, 0},
      {"the last level of chapter 1 stays", fixture, 9, 1, 10, 9, 1},
      {"the last bonus level goes back to its chapter's end", fixture, 22, 2, 0, 14, 2},
      {"the first bonus level too", fixture, 20, 3, 0, 19, 3},
      {"past the bonus range the chapters skip it", fixture, 23, 4, 24, 24, 4},
      {"the level before the highest", fixture, 26, 4, 27, 27, 4},
      {"the highest level starts over", fixture, 27, 4, 0, 0, 0},
      {"a level past the highest starts over", fixture, 30, 4, 0, 0, 0},
      {"the bonus range starting mid-chapter moves on", offset, 17, 3, 18, 18, 3},
      {"the level before the bonus range stays on its chapter's end", fixture, 19, 3, 20, 19, 3},
  };
  for (const Case& c : cases) {
    // All rows run in one world, so level and chapter are set anew each time. Without that a row
    // would start from what the row before it left behind.
    storage.SetCurrentLevel(c.Level);
    storage.SetCurrentChapter(c.Chapter);
    EXPECT_EQ(LevelProgression::Apply(records, storage, c.Settings, c.Level, name, 12.5f), c.Next) << c.Label;
    EXPECT_EQ(storage.GetCurrentLevel(), c.StoredLevel) << c.Label;
    EXPECT_EQ(storage.GetCurrentChapter(), c.StoredChapter) << c.Label;
  }
}

TEST(LevelWorldProgression, ReachingTheFirstBonusLevelRecordsTheBonusLevelsKeepingBetterResults) {
  LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  auto& records = world.App<LevelCompletedManager>();
  const std::string name = ProfileName(world);
  // Recorded before the listener exists, so its signal is not among those expected below. It gives
  // level 21 a result that the automatic one, with 0 stars and a time of 12.5, must not replace.
  records.LevelCompleted(21, 3, 50, name, 10.0f);
  Heard<LevelCompletedSignal> completed(world.Bus());
  world.Profile().SetCurrentChapter(3);
  EXPECT_EQ(LevelProgression::Apply(records, world.Profile(), FixtureGameSettings(), 19, name, 12.5f), 20);
  // Level 21 is announced like the others, with 0 stars, although its record already holds 3. The
  // signal tells of the new result, not of the record.
  EXPECT_EQ(completed.All, (std::vector<LevelCompletedSignal>{{20, 0}, {21, 0}, {22, 0}}));
  auto profile = records.GetProfileInfo(name);
  ASSERT_TRUE(profile);
  // The profile stands in chapter 3 when level 19 is finished, yet the bonus levels are filed
  // under 4. The table above has the same step leaving 3 in the profile, so the chapter in these
  // records is not the one stored afterwards.
  EXPECT_EQ(profile->ProfileData.at(20), (LevelInfo{4, false, 0, 20, 0, 12.5f})) << "recorded in the chapter moved to";
  EXPECT_EQ(profile->ProfileData.at(21), (LevelInfo{0, false, 3, 21, 50, 10.0f})) << "its better result stays";
  EXPECT_EQ(profile->ProfileData.at(22).IsStar, 0);
  // The skip flow passes no time.
  EXPECT_EQ(LevelProgression::Apply(records, world.Profile(), FixtureGameSettings(), 24, name, 0.0f), 25);
  EXPECT_EQ(completed.All.size(), 3u) << "only the step onto the first bonus level records them";
}

}  // namespace
