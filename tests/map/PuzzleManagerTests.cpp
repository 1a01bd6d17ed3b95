// The jigsaw records over the real saves and achievements: pieces, completed chapters and piece
// positions per profile, kept across a restart and a profile switch, the achievement events of every
// check, the gamepad flag, and what a damaged record still gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "map/PuzzleManager/PuzzleRecord.h"
#include "platform/codec/NrbfValue.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"
#include "tests/map/PuzzleKit.h"

namespace {

using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;
using Game::Managers::PuzzleManager::PositionTable;
using Game::Managers::PuzzleManager::PuzzleRecord;
using Game::Managers::SaveManager::SaveClasses;
using Game::Managers::SaveManager::SaveGraph;
using Game::Managers::SaveManager::SaveRecord;
using Game::Managers::SaveManager::SaveValue;
using MapTest::PuzzleKit;
using LevelInfo = PuzzleKit::PuzzleManager::PuzzleLevelInfo;

// Builds a position table with the five keys these tests save: the group as a string array and
// four floats. An empty group still stores its key, with an array of no items.
PositionTable Table(std::vector<std::string> group, float x, float y, float z, float zrot) {
  // The array holds save values rather than plain strings, so each name is converted before it is
  // moved in.
  std::vector<SaveValue> names(group.begin(), group.end());
  return {{"group", Codec::Nrbf::MakeArray(TypeInfo::OfString(), std::move(names))},
          {"x", x},
          {"y", y},
          {"z", z},
          {"zrot", zrot}};
}

// Reads the group names back in their stored order. A table without the key, or with something
// other than an array under it, gives an empty list, so an empty answer does not tell a missing
// group from an empty one. An item that is not a string makes std::get throw and fails the test.
std::vector<std::string> Group(const PositionTable& table) {
  std::vector<std::string> names;
  auto found = table.find("group");
  if (found == table.end()) return names;
  if (const auto* array = std::get_if<Codec::Nrbf::ArrayPtr>(&found->second))
    for (const SaveValue& name : (*array)->Items) names.push_back(std::get<std::string>(name));
  return names;
}

// A missing key answers -1000, a number no table here stores, so the comparison fails and the test
// goes on. A key that holds something other than a float throws instead.
float Number(const PositionTable& table, const char* key) {
  auto found = table.find(key);
  return found == table.end() ? -1000.0f : std::get<float>(found->second);
}

}  // namespace

// Writes through one manager, restarts, and compares what the new one reads. Each kind of entry is
// written twice for some key before the restart, so the test shows replacement as well as storage.
TEST(PuzzleManager, PiecesChaptersAndPositionsOfAProfileAreKeptAcrossARestart) {
  PuzzleKit kit;
  const std::string name = kit.Name();
  auto* puzzles = kit.Puzzles.get();
  EXPECT_EQ(puzzles->GetPuzzleCollectedCount(name), 0);
  EXPECT_FALSE(puzzles->CheckPuzzleCollectedOnLevel(name, 3));
  EXPECT_FALSE(puzzles->isPartPositionContainsKey(name, 3));
  EXPECT_TRUE(puzzles->GetPositionTable(name, 3).empty()) << "no stored table answers none";

  // The chapter recorded is the one current at collection, not the level's.
  kit.Profile().SetCurrentChapter(2);
  // Levels 3 and 40 are both recorded under chapter 2. Collecting level 3 again under chapter 0
  // moves it there, so the total stays at 2 while chapters 2 and 0 count one piece each.
  puzzles->CollectPuzzleOnLevel(3, name);
  puzzles->CollectPuzzleOnLevel(40, name);
  kit.Profile().SetCurrentChapter(0);
  puzzles->CollectPuzzleOnLevel(3, name);  // again: replaces its entry
  EXPECT_EQ(puzzles->GetPuzzleCollectedCount(name), 2);
  EXPECT_EQ(puzzles->GetPuzzleCompleteToChapters(name, 2), 1);
  EXPECT_EQ(puzzles->GetPuzzleCompleteToChapters(name, 0), 1);
  EXPECT_EQ(puzzles->GetPuzzleCompleteToChapters(name, 3), 0);
  EXPECT_TRUE(puzzles->IsLevelGetPuzzlePart(name, 40));

  // Completing the same chapter twice must leave a single entry, which the comparison of the whole
  // map after the restart shows.
  puzzles->SetPuzzleCompleted(name, 1);
  puzzles->SetPuzzleCompleted(name, 1);
  // The second save for level 3 must win: after the restart x reads -1.5 and not 1, and the group
  // has two names and not none.
  puzzles->SavePuzzlePartPosition(Table({}, 1, 2, 3, 0), name, 3);
  puzzles->SavePuzzlePartPosition(Table({"0_4", "0_9"}, -1.5f, 2.25f, -0.5f, 90), name, 3);
  puzzles->SavePuzzlePartPosition(Table({"2_1"}, 4, 5, 6, 7), name, 41);
  puzzles->SavePuzzlePartPosition(Table({"2_1"}, 4, 5, 6, 7), name, 40);
  // Level 41 has no collected piece, yet its table is stored and read back, and the save adds no
  // entry for it to the level data. The five earlier keys have to go, because the later comparison
  // expects x alone.
  puzzles->SavePuzzlePartPosition(PositionTable{{"x", 9.0f}}, name, 41);  // other keys: the whole table goes
  // A piece handed over without a record entry of its own still keeps it (an older record).
  puzzles->SetProfilePuzzleLevelInfo(name, LevelInfo{4, false, 61});
  puzzles->SavePuzzlePartPosition(Table({}, 0, 0, 0, 0), name, 61);

  // The manager is fetched again after the restart, since the pointer taken before it belongs to
  // the earlier run.
  kit.Restart();
  puzzles = kit.Puzzles.get();
  const auto profile = puzzles->GetProfileInfo(name);
  EXPECT_EQ(profile.ProfileName, name);
  EXPECT_EQ(profile.PuzzleCompletedData, (std::map<int32_t, bool>{{1, true}}));
  // Each level entry lists chapter, piece flag and level. Level 3 carries chapter 0 from its
  // second collection, level 40 keeps chapter 2, and level 61 keeps the cleared flag it was given.
  EXPECT_EQ(profile.PuzzleLevelData,
            (std::map<int32_t, LevelInfo>{{3, {0, true, 3}}, {40, {2, true, 40}}, {61, {4, false, 61}}}));
  EXPECT_TRUE(puzzles->IsPuzzleCompleted(name, 1));
  EXPECT_FALSE(puzzles->IsPuzzleCompleted(name, 0));
  // The two queries differ on level 61: IsLevelGetPuzzlePart answers the stored flag, which is
  // false, while CheckPuzzleCollectedOnLevel is content with an entry being there.
  EXPECT_FALSE(puzzles->IsLevelGetPuzzlePart(name, 61));
  EXPECT_TRUE(puzzles->CheckPuzzleCollectedOnLevel(name, 61));
  ASSERT_TRUE(puzzles->isPartPositionContainsKey(name, 3));
  const PositionTable three = puzzles->GetPositionTable(name, 3);
  EXPECT_EQ(Group(three), (std::vector<std::string>{"0_4", "0_9"}));
  EXPECT_EQ(Number(three, "x"), -1.5f);
  EXPECT_EQ(Number(three, "y"), 2.25f);
  EXPECT_EQ(Number(three, "z"), -0.5f);
  EXPECT_EQ(Number(three, "zrot"), 90.0f);
  EXPECT_EQ(Group(puzzles->GetPositionTable(name, 40)), (std::vector<std::string>{"2_1"}));
  EXPECT_EQ(puzzles->GetPositionTable(name, 41), (PositionTable{{"x", 9.0f}}));
  EXPECT_TRUE(puzzles->isPartPositionContainsKey(name, 61));
  // Positions are keyed by level. The 4 is the chapter in level 61's entry, and it must not be
  // taken for a key.
  EXPECT_FALSE(puzzles->isPartPositionContainsKey(name, 4));
  EXPECT_TRUE(kit.Profile().Has(PuzzleRecord::Key));
  // Warnings about this record quote its key, so one line with the key's first letters would mean
  // that a sound record was reported as damaged.
  for (const auto& line : kit.Lines->Entries())
    EXPECT_EQ(line.Text.find("puzzle_"), std::string::npos) << "a sound record reads without a word: " << line.Text;
}

// Events go out on every check, a plain query included, and each check sends all the thresholds
// reached so far, not just the newest. The steps sit on both sides of the thresholds: 9 and 10, 19
// and 20, 40 and 41.
TEST(PuzzleManager, EveryCheckSendsTheEventsOfTheThresholdsReachedAndTheServiceCountsThem) {
  PuzzleKit kit;
  const std::string name = kit.Name();
  auto& puzzles = *kit.Puzzles;
  EXPECT_FALSE(puzzles.IsPuzzleCompleted(name, 0));
  EXPECT_TRUE(kit.TakeEvents().empty()) << "a profile without pieces sends nothing";

  struct Step {
    int Pieces;
    std::vector<std::string> Events;
  } steps[] = {
      {1, {"first_puzzle"}},
      {9, {"first_puzzle"}},
      {10, {"first_puzzle", "puzzles_10"}},
      {19, {"first_puzzle", "puzzles_10"}},
      {20, {"first_puzzle", "puzzles_10", "puzzles_20"}},
      {40, {"first_puzzle", "puzzles_10", "puzzles_20", "puzzles_40"}},
      {41, {"first_puzzle", "puzzles_10", "puzzles_20", "puzzles_40"}},
  };
  // Serves as both the number of pieces so far and the next level to collect, so the levels run
  // from 0 without a repeat and the count grows by one each time.
  int collected = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Pieces);
    while (collected < step.Pieces) {
      // Throws away the events of the collection before, so that only those of the step's last
      // piece are left to compare.
      kit.TakeEvents();
      puzzles.CollectPuzzleOnLevel(collected++, name);
    }
    EXPECT_EQ(kit.TakeEvents(), step.Events) << "collecting the last piece";
    // Chapter 2 is never completed, so the answer stays false. The call is here for the events it
    // sends.
    EXPECT_FALSE(puzzles.IsPuzzleCompleted(name, 2));
    EXPECT_EQ(kit.TakeEvents(), step.Events) << "a query checks again";
  }

  // The service added one to each counter per check: the authored goals decide.
  auto& achieved = kit.Achievements->GetProfileInfo(name).AchievementData;
  // The counters count checks, not pieces. By now puzzles_10 was sent 37 times, by 32 collections
  // and 5 queries, and puzzles_20 was sent 25 times, by 22 collections and 3 queries.
  EXPECT_TRUE(achieved.at("first_puzzle").IsComplete);
  EXPECT_TRUE(achieved.at("puzzles_10").IsComplete);
  EXPECT_TRUE(achieved.at("puzzles_20").IsComplete);
  EXPECT_FALSE(achieved.at("puzzles_40").IsComplete);
  // The event was sent by the 40th and the 41st collection and by the query after each of them,
  // which makes 4.
  EXPECT_EQ(achieved.at("puzzles_40").CurrentCount, 4);
}

// Two profiles are written in turn, with the active one switched in between, and the raw records
// show which storage took each entry.
TEST(PuzzleManager, EachProfilesRecordStaysInItsOwnStorageWhicheverProfileIsActive) {
  PuzzleKit kit;
  const std::string player = kit.Name();
  kit.Saves->CreateStorage("Anna");
  auto& puzzles = *kit.Puzzles;
  auto& playerStorage = *kit.Saves->GetByNameStorageReferences(player);
  auto& annaStorage = *kit.Saves->GetByNameStorageReferences("Anna");
  puzzles.CollectPuzzleOnLevel(1, player);
  puzzles.SavePuzzlePartPosition(Table({}, 1, 1, 1, 0), player, 1);

  kit.Saves->SetActiveStorageToName("Anna");
  puzzles.CollectPuzzleOnLevel(7, "Anna");
  puzzles.SetPuzzleCompleted("Anna", 0);
  // Asked by name while Anna plays: the player's own storage takes it.
  puzzles.CollectPuzzleOnLevel(2, player);
  puzzles.SavePuzzlePartPosition(Table({"0_3"}, 2, 2, 2, 0), player, 2);
  // A name no profile has goes to the active one.
  puzzles.CollectPuzzleOnLevel(9, "Nobody");

  // Reads the record straight from a storage, past the manager, whose answers by name would not
  // show where an entry lies. Profiles come in stored order and levels in ascending order, since
  // they are map keys.
  auto entries = [&](auto& storage) {
    std::vector<std::pair<std::string, std::vector<int>>> found;
    for (const auto& profile :
         PuzzleRecord::FromRecord(storage.GetPuzzleSettings(), Engine::NullLog()).PuzzlesData) {
      std::vector<int> levels;
      for (const auto& [level, info] : profile.PuzzleLevelData) levels.push_back(level);
      found.emplace_back(profile.ProfileName, levels);
    }
    return found;
  };
  using Entries = std::vector<std::pair<std::string, std::vector<int>>>;
  // The player's storage holds level 2 although it was collected while Anna was active. The
  // unknown name gets a profile entry of its own beside Anna's and is not merged into hers.
  EXPECT_EQ(entries(playerStorage), (Entries{{player, {1, 2}}}));
  EXPECT_EQ(entries(annaStorage), (Entries{{"Anna", {7}}, {"Nobody", {9}}}));

  kit.Restart();
  auto& again = *kit.Puzzles;
  // The active profile outlives the restart too, so the player's answers below are again given
  // while another profile is active.
  EXPECT_EQ(kit.Name(), "Anna");
  EXPECT_EQ(again.GetPuzzleCollectedCount(player), 2);
  EXPECT_EQ(again.GetPuzzleCollectedCount("Anna"), 1);
  EXPECT_TRUE(again.IsPuzzleCompleted("Anna", 0));
  EXPECT_FALSE(again.IsPuzzleCompleted(player, 0));
  EXPECT_EQ(Group(again.GetPositionTable(player, 2)), (std::vector<std::string>{"0_3"}));
  EXPECT_FALSE(again.isPartPositionContainsKey("Anna", 2));
}

// The flag starts off, and a second attach leaves it on, so one disconnect is enough to clear it:
// attaches are not counted.
TEST(PuzzleManager, TheGamepadFlagFollowsOnlyTheAttachAndDisconnectSignals) {
  PuzzleKit kit;
  using namespace Game::Managers::InputManager::Signals;
  EXPECT_FALSE(kit.Puzzles->IsCursorEnabled);
  kit.Bus.Fire(GamepadIsAtachedSignal{});
  EXPECT_TRUE(kit.Puzzles->IsCursorEnabled);
  kit.Bus.Fire(GamepadIsAtachedSignal{});
  EXPECT_TRUE(kit.Puzzles->IsCursorEnabled);
  kit.Bus.Fire(GamepadDisconnectSignal{});
  EXPECT_FALSE(kit.Puzzles->IsCursorEnabled);
  // The flag has to be on before Dispose. A disconnect that was still heard would clear it, so its
  // staying on shows that the manager has stopped listening.
  kit.Bus.Fire(GamepadIsAtachedSignal{});
  kit.Puzzles->Dispose();
  kit.Bus.Fire(GamepadDisconnectSignal{});
  EXPECT_TRUE(kit.Puzzles->IsCursorEnabled) << "disposed: it hears nothing more";
}

// Builds a record by hand with one fault of each kind, then checks that the sound parts still
// answer and that each fault is logged with its path. After that a record of the wrong class is
// put in its place.
TEST(PuzzleManager, ADamagedRecordGivesWhatItCanWarnsAndKeepsTheStoragesOtherKeys) {
  PuzzleKit kit;
  const std::string name = kit.Name();
  const auto i32 = TypeInfo::OfPrimitive(PrimitiveType::Int32);
  // A value under another key of the same storage. It is read again at the very end, to show that
  // storing the puzzle record leaves its neighbours alone.
  kit.Profile().SetCurrentLevel(6);
  // The key contains two bytes written as escapes and has to match the logged key byte for byte. A
  // hex escape takes in all the hex digits after it, so the second one ends here only because an o
  // is not a hex digit.
  const std::string key = "Saved record \"puzzle_\xD1\x81ompleted\": ";

  // Level 4 readable, level 5 no level record, a position table that is no table, one with a
  // key that is no text, and an entry that is no profile.
  SaveRecord four = SaveGraph::MakeRecord(PuzzleRecord::LevelInfoClass);
  four->Add("Chapter", i32, 1).Add("IsPuzzle", TypeInfo::OfPrimitive(PrimitiveType::Boolean), true).Add("Level", i32, 4);
  // Level 5 holds the bare number 12 where a level record belongs.
  SaveRecord levels =
      SaveGraph::MakeDictionary(SaveGraph::CorlibArgument("System.Int32"),
                                SaveGraph::GameArgument(PuzzleRecord::LevelInfoClass), i32, TypeInfo::OfObject(),
                                {{4, four}, {5, 12}}, 2);
  // Starts as a sound table and then has its first key overwritten with a number. That key is the
  // group's, so the group is lost while y still reads 4.
  SaveRecord table = PuzzleRecord::ToHashtable(Table({}, 3, 4, 5, 0));
  std::get<Codec::Nrbf::ArrayPtr>(*table->Find("Keys"))->Items[0] = int32_t{8};
  SaveRecord positions = SaveGraph::MakeDictionary(
      SaveGraph::CorlibArgument("System.Int32"), SaveGraph::CorlibArgument("System.Collections.Hashtable"), i32,
      TypeInfo::OfObject(), {{4, table}, {5, std::string("left")}}, 2);
  // PuzzleCompletedData is left out, which gives the warning about a missing field. The profile
  // name sits under the backing field name that C# gives an auto-property, because the stored
  // record has fields and not properties.
  SaveRecord profile = SaveGraph::MakeRecord(PuzzleRecord::ProfileInfoClass);
  profile->Add("PuzzleLevelData", TypeInfo::OfSystemClass(levels->ClassName()), levels)
      .Add("PuzzlePartsPositions", TypeInfo::OfSystemClass(positions->ClassName()), positions)
      .Add("<ProfileName>k__BackingField", TypeInfo::OfString(), name);
  // The second list entry has a class that is no profile, so it is reported as PuzzlesData[1] and
  // passed over.
  SaveRecord list = SaveGraph::MakeRecordList(PuzzleRecord::ProfileInfoClass, {profile, SaveGraph::MakeRecord("X")});
  SaveRecord settings = SaveGraph::MakeRecord(SaveClasses::PuzzleManagerSettings);
  settings->Add("PuzzlesData", TypeInfo::OfSystemClass(list->ClassName()), list);
  // Set under a manager that already exists: the queries below answer from it without a restart.
  kit.Profile().SetPuzzleSettings(settings);

  auto& puzzles = *kit.Puzzles;
  EXPECT_TRUE(puzzles.CheckPuzzleCollectedOnLevel(name, 4));
  EXPECT_FALSE(puzzles.CheckPuzzleCollectedOnLevel(name, 5));
  EXPECT_EQ(puzzles.GetPuzzleCompleteToChapters(name, 1), 1);
  ASSERT_TRUE(puzzles.isPartPositionContainsKey(name, 4));
  EXPECT_EQ(Number(puzzles.GetPositionTable(name, 4), "y"), 4.0f);
  EXPECT_FALSE(puzzles.GetPositionTable(name, 4).contains("group")) << "the entry under the bad key is dropped";
  EXPECT_FALSE(puzzles.isPartPositionContainsKey(name, 5));
  // Several queries have read the record by now, yet each fault may be logged only once. In the
  // paths a list is indexed by place and a dictionary by its key, so PuzzlePartsPositions[4] means
  // level 4 and not a fifth entry.
  for (const std::string& line : {key + "\"PuzzlesData[0].PuzzleCompletedData\" is missing",
                                  key + "\"PuzzlesData[0].PuzzleLevelData[5]\" is not a PuzzleLevelInfo",
                                  key + "\"PuzzlesData[0].PuzzlePartsPositions[4].Keys[0]\" is not a String",
                                  key + "\"PuzzlesData[0].PuzzlePartsPositions[5]\" is not a Hashtable",
                                  key + "\"PuzzlesData[1]\" is not a ProfileInfo"})
    EXPECT_EQ(kit.Lines->Count(line + "; read as far as it goes"), 1) << line;

  // A record of another class reads as empty; the next piece is stored over it, beside the
  // storage's other keys.
  SaveRecord foreign = SaveGraph::MakeRecord(SaveClasses::CabinetManagerSettings);
  foreign->Add("CabinetData", i32, 3);
  kit.Profile().Set(std::string(PuzzleRecord::Key), SaveValue(foreign));
  EXPECT_EQ(puzzles.GetPuzzleCollectedCount(name), 0);
  puzzles.CollectPuzzleOnLevel(6, name);
  kit.Restart();
  // The one piece is level 6. Level 4 went with the damaged record when the foreign one was set
  // over it.
  EXPECT_EQ(kit.Puzzles->GetPuzzleCollectedCount(name), 1);
  EXPECT_TRUE(kit.Puzzles->CheckPuzzleCollectedOnLevel(name, 6));
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), 6);
}
