// Where the pieces were left, over the game's own jigsaw records and saves: every drop stores every
// piece on the board, the next visit lays them out again, and stored tables that do not fit the
// board are passed over with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/map/PuzzleBoardKit.h"

using Game::Managers::PuzzleManager::PositionTable;
using PuzzleTest::JigsawPart;
using PuzzleTest::NearVec;
using PuzzleTest::BoardKit;

namespace {

// Records of the game's manager: chapter 0's pieces found, except those listed.
bool FindChapterZero(BoardKit& kit, std::vector<int> except = {}) {
  for (int i = 0; i < 15; ++i)
    if (std::find(except.begin(), except.end(), i) == except.end()) kit.Records().CollectPuzzleOnLevel(i, kit.Name);
  return kit.Records().CheckPuzzleCollectedOnLevel(kit.Name, 0);
}

std::vector<std::string> Names(const PositionTable& table) {
  std::vector<std::string> names;
  const auto it = table.find("group");
  if (it == table.end()) return names;
  if (const auto* array = std::get_if<Codec::Nrbf::ArrayPtr>(&it->second); array && *array)
    for (const auto& item : (*array)->Items)
      if (const auto* name = std::get_if<std::string>(&item)) names.push_back(*name);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> GroupNames(const JigsawPart& piece) {
  std::vector<std::string> names;
  for (const JigsawPart* member : piece.Group) names.push_back(member->GetGameObject().Name());
  std::sort(names.begin(), names.end());
  return names;
}

// A warning whose text holds `part`.
bool Warned(BoardKit& kit, const std::string& part) {
  for (const auto& entry : kit.World->Log->Entries())
    if (entry.Level == Engine::LogLevel::Warning && entry.Text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(JigsawPart, EveryDropStoresTheBoardAndTheNextVisitLaysItOutAgain) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  ASSERT_TRUE(FindChapterZero(kit));
  std::vector<Engine::Vec3> left;
  {
    auto board = kit.MakeBoard(0, {}, &kit.Records());
    board[1].GetGameObject().SetPosition({0, 0, -9});
    board[1].GetGameObject().SetRotation(Engine::Quat::FromZDegrees(0));
    // Piece 0 dropped with its right marker 0.4 from piece 1.
    kit.Drag(board[0], board[0].GetGameObject().Position(), {-BoardKit::Unit + 0.4f, 0.1f, 0});
    ASSERT_EQ(GroupNames(board[0]), std::vector<std::string>{"0_1"});
    for (int i = 0; i < 15; ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(kit.Records().isPartPositionContainsKey(kit.Name, i)) << "every piece on the board is stored";
      const PositionTable table = kit.Records().GetPositionTable(kit.Name, i);
      const Engine::Vec3 p = board[i].GetGameObject().Position();
      EXPECT_EQ(std::get<float>(table.at("x")), p.x);
      EXPECT_EQ(std::get<float>(table.at("y")), p.y);
      EXPECT_EQ(std::get<float>(table.at("z")), p.z);
      EXPECT_TRUE(std::holds_alternative<float>(table.at("zrot")));
      EXPECT_EQ(Names(table), GroupNames(board[i]));
    }
    for (JigsawPart* piece : board.Pieces) left.push_back(piece->GetGameObject().Position());
    // Turned pieces store their turn, which is not read back.
    kit.Records().SavePuzzlePartPosition({{"x", 2.0f}, {"y", -1.0f}, {"z", -9.5f}, {"zrot", 45.0f}}, kit.Name, 9);
    kit.Objects().DestroyImmediate(*kit.Board);
  }
  auto again = kit.MakeBoard(0, {}, &kit.Records());
  for (int i = 0; i < 15; ++i) {
    if (i == 9) continue;
    EXPECT_TRUE(NearVec(again[i].GetGameObject().Position(), left[i], 0)) << i;
  }
  EXPECT_NEAR(again[0].GetGameObject().Position().x, -BoardKit::Unit, 1e-5f);
  EXPECT_EQ(GroupNames(again[0]), std::vector<std::string>{"0_1"});
  EXPECT_EQ(GroupNames(again[1]), std::vector<std::string>{"0_0"});
  EXPECT_TRUE(NearVec(again[9].GetGameObject().Position(), {2, -1, -9.5f}));
  EXPECT_NEAR(again[9].GetGameObject().Rotation().ZDegrees(), 0, 1e-4f);
  // The group moves as one again.
  again[1].UpdatePosition({3, 1, -9});
  EXPECT_TRUE(NearVec(again[0].GetGameObject().Position(), {3 - BoardKit::Unit, 1, -9}, 1e-4f));
}

TEST(JigsawPart, StoredTablesThatDoNotFitTheBoardArePassedOverWithAWarning) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  ASSERT_TRUE(FindChapterZero(kit, {13}));
  auto names = [](std::vector<std::string> list) {
    std::vector<Game::Managers::SaveManager::SaveValue> items(list.begin(), list.end());
    return Codec::Nrbf::MakeArray(Codec::Nrbf::TypeInfo::OfString(), std::move(items));
  };
  // Piece 2's group names piece 13 (not found), a piece of no board and itself; piece 3's lacks y;
  // piece 4's x is text; piece 5's group is no list.
  kit.Records().SavePuzzlePartPosition({{"group", names({"0_3", "0_13", "9_9", "0_2"})}, {"x", 1.0f}, {"y", 1.0f}, {"z", -9.0f}},
                                       kit.Name, 2);
  kit.Records().SavePuzzlePartPosition({{"group", names({"0_2"})}, {"x", 4.0f}, {"z", -9.0f}}, kit.Name, 3);
  kit.Records().SavePuzzlePartPosition({{"x", std::string("4")}, {"y", 0.0f}, {"z", -9.0f}}, kit.Name, 4);
  kit.Records().SavePuzzlePartPosition({{"group", 7}, {"x", -1.0f}, {"y", -2.0f}, {"z", -9.0f}}, kit.Name, 5);
  kit.World->Log->Clear();
  auto board = kit.MakeBoard(0, {}, &kit.Records());
  EXPECT_TRUE(NearVec(board[2].GetGameObject().Position(), {1, 1, -9}));
  EXPECT_EQ(GroupNames(board[2]), std::vector<std::string>{"0_3"}) << "only the pieces on the board";
  EXPECT_TRUE(Warned(kit, "level 2 names 0_13, which is not on the board"));
  EXPECT_TRUE(Warned(kit, "level 2 names 9_9, which is not on the board"));
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    EXPECT_TRUE(NearVec(board[level].GetGameObject().Position(), BoardKit::Scattered(level))) << "left as placed";
    EXPECT_TRUE(board[level].Group.empty());
    EXPECT_TRUE(Warned(kit, "jigsaw piece of level " + std::to_string(level) + " has no number"));
  }
  EXPECT_TRUE(NearVec(board[5].GetGameObject().Position(), {-1, -2, -9}));
  EXPECT_TRUE(board[5].Group.empty());
  EXPECT_FALSE(board[13].GetGameObject().ActiveSelf());
}
