// The jigsaw record as BinaryFormatter sees it: what our saves store, Mono reads, and what Mono
// writes, our saves read.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codec/NrbfValue.h"
#include "tests/map/PuzzleKit.h"
#include "tests/platform/codec/MonoOracle.h"

namespace {

using Game::Managers::PuzzleManager::PositionTable;
using LevelInfo = MapTest::PuzzleKit::PuzzleManager::PuzzleLevelInfo;

// The jigsaw record's program, with the other record classes of a profile from the level records' one.
std::string PuzzleOracle() {
  // Builds the oracle from both sources and returns the text that the test puts after "mono" on
  // its command lines.
  return NrbfTest::MonoProgram({"tests/map/mono/PuzzleRecordOracle.cs", "tests/rules/mono/LevelRecordOracle.cs"},
                               "puzzle-record-mono", "PuzzleRecordOracle");
}

}  // namespace

// Goes round in both directions: our saves are written and Mono prints them, then Mono writes a
// record, our saves read it, add a piece, and Mono prints the result.
TEST(PuzzleManager, MonoReadsThePuzzleRecordOurSavesStoreAndWeReadTheOneMonoWrites) {
  if (!NrbfTest::HaveMono()) GTEST_SKIP() << "mono and mcs are not installed";
  MapTest::PuzzleKit kit;
  const std::string name = kit.Name();
  kit.Saves->CreateStorage("Anna");
  auto& puzzles = *kit.Puzzles;
  kit.Profile().SetCurrentChapter(1);
  // Both pieces are collected under chapter 1, which Mono has to print for each of them.
  puzzles.CollectPuzzleOnLevel(16, name);
  puzzles.CollectPuzzleOnLevel(17, name);
  puzzles.SetPuzzleCompleted(name, 1);
  PositionTable table{{"group", Codec::Nrbf::MakeArray(Codec::Nrbf::TypeInfo::OfString(), {std::string("1_2")})},
                      {"x", 0.1f},
                      {"y", -2.5f},
                      {"z", 3.0f},
                      {"zrot", 12.5f}};
  puzzles.SavePuzzlePartPosition(table, name, 16);
  // The same table is changed and saved again. Level 17 has to keep x=7 after the table moves on
  // to 8, and level 16 ends with 8 in place of 0.1.
  table["x"] = 7.0f;
  puzzles.SavePuzzlePartPosition(table, name, 17);
  table["x"] = 8.0f;
  puzzles.SavePuzzlePartPosition(table, name, 16);  // in place of the first
  puzzles.CollectPuzzleOnLevel(3, "Anna");
  // The kit is stopped before its folder is opened by a second prefs object, so the two are not at
  // work on the same files together.
  kit.Stop();

  TempFolder dir;
  auto prefs = std::make_unique<Storage::FilePlayerPrefs>(kit.Folder.Path(), kit.Log);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before Mono opens it.
  std::ofstream(dir / "player.b64") << prefs->GetString(name);
  const std::string oracle = PuzzleOracle();
  // Error output is joined to the normal output, so a failing run shows its reason in the
  // assertion message.
  auto read = NrbfTest::Shell("mono " + oracle + " read " + (dir / "player.b64").string() + " 2>&1");
  ASSERT_EQ(read.Status, 0) << read.Output;
  EXPECT_EQ(read.Output, "profile " + name +
                             "\ncompleted 1\n"
                             "level 16 chapter 1 puzzle true\n"
                             "level 17 chapter 1 puzzle true\n"
                             "position 16 group=[1_2] x=8 y=-2.5 z=3 zrot=12.5\n"
                             "position 17 group=[1_2] x=7 y=-2.5 z=3 zrot=12.5\n");
  std::ofstream(dir / "anna.b64") << prefs->GetString("Anna");
  read = NrbfTest::Shell("mono " + oracle + " read " + (dir / "anna.b64").string() + " 2>&1");
  ASSERT_EQ(read.Status, 0) << read.Output;
  // Anna's piece carries chapter 0 although the player's chapter was set to 1, so the chapter
  // comes from the named profile. With no completed chapter and no position, no lines appear for
  // them.
  EXPECT_EQ(read.Output, "profile Anna\nlevel 3 chapter 0 puzzle true\n");

  // Mono's own record for the player, then our saves start from it.
  auto written = NrbfTest::Shell("mono " + oracle + " write " + name + " " + (dir / "mono.b64").string() + " 2>&1");
  ASSERT_EQ(written.Status, 0) << written.Output;
  std::ifstream in(dir / "mono.b64");
  std::stringstream text;
  text << in.rdbuf();
  prefs->SetString(name, text.str());
  ASSERT_TRUE(prefs->Save());
  // Released before the kit starts, so the kit reads the saved file with no other prefs object
  // open on it.
  prefs.reset();
  kit.Start();
  auto& again = *kit.Puzzles;
  // The level comes from Mono's record too, which shows that the whole profile was taken over and
  // not the jigsaw part alone.
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), 12);
  const auto profile = again.GetProfileInfo(name);
  EXPECT_EQ(profile.PuzzleCompletedData, (std::map<int32_t, bool>{{2, true}}));
  EXPECT_EQ(profile.PuzzleLevelData, (std::map<int32_t, LevelInfo>{{5, {0, true, 5}}, {31, {2, true, 31}}}));
  ASSERT_TRUE(again.isPartPositionContainsKey(name, 31));
  const PositionTable placed = again.GetPositionTable(name, 31);
  // These numbers have exact binary forms, so plain equality is enough after the trip through both
  // programs.
  EXPECT_EQ(std::get<float>(placed.at("x")), 1.25f);
  EXPECT_EQ(std::get<float>(placed.at("y")), -3.5f);
  EXPECT_EQ(std::get<float>(placed.at("z")), 0.75f);
  EXPECT_EQ(std::get<float>(placed.at("zrot")), 45.0f);
  const auto& group = std::get<Codec::Nrbf::ArrayPtr>(placed.at("group"))->Items;
  EXPECT_EQ(group, (std::vector<Codec::Nrbf::Value>{std::string("2_1"), std::string("2_2")}));
  // The record Mono wrote takes a new piece and goes back to Mono whole.
  again.CollectPuzzleOnLevel(6, name);
  kit.Stop();
  prefs = std::make_unique<Storage::FilePlayerPrefs>(kit.Folder.Path(), kit.Log);
  std::ofstream(dir / "again.b64") << prefs->GetString(name);
  read = NrbfTest::Shell("mono " + oracle + " read " + (dir / "again.b64").string() + " 2>&1");
  ASSERT_EQ(read.Status, 0) << read.Output;
  EXPECT_EQ(read.Output, "profile " + name +
                             "\ncompleted 2\n"
                             "level 5 chapter 0 puzzle true\n"
                             "level 6 chapter 0 puzzle true\n"
                             "level 31 chapter 2 puzzle true\n"
                             "position 31 group=[2_1,2_2] x=1.25 y=-3.5 z=0.75 zrot=45\n");
}
