// The puzzle screen's pieces on a hand-made board over the booted game: which pieces lie on the
// board, the drag, the depth ranks, the pull back onto the screen, snapping and joining, the
// finished jigsaw and the stored places.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "tests/map/PuzzleBoardKit.h"

using PuzzleTest::JigsawPart;
using PuzzleTest::NearVec;
using PuzzleTest::BoardKit;

namespace {

// Names stand in for the pieces so a failure prints readable text, and they are sorted because the
// order of Group depends on the order of joining. A piece does not list itself: two joined pieces
// each give one name, the other's.
std::vector<std::string> GroupNames(const JigsawPart& piece) {
  std::vector<std::string> names;
  for (const JigsawPart* member : piece.Group) names.push_back(member->GetGameObject().Name());
  std::sort(names.begin(), names.end());
  return names;
}

// Reads the renderer's enabled flag, which is separate from the object being active: a finished
// jigsaw keeps its pieces active but not drawn. The piece must carry a SpriteRenderer, since the
// pointer is used unchecked.
bool Drawn(const JigsawPart& piece) { return piece.GetGameObject().Get<Render::SpriteRenderer>()->Enabled(); }
bool Pickable(const JigsawPart& piece) { return piece.GetGameObject().Get<Physics2D::BoxCollider2D>()->Enabled(); }

}  // namespace

// A valid name is "chapter_index". In chapters 0 to 3 the level is chapter * 15 + index, so "2_7"
// gives 2 * 15 + 7 = 37. Chapter 4 starts right after the last bonus level instead: with 63 as the
// last, "4_14" gives 64 + 14 = 78.
TEST(JigsawPart, TheNameGivesTheChapterAndTheLevelWhoseLevelsItWasFoundIn) {
  Game::Managers::GameManager::GameSettings settings;
  settings.FirstBonusLevel = 60;
  settings.LastBonusLevel = 63;
  struct Case {
    const char* Name;
    bool Valid;
    int Chapter, Level;
  } cases[] = {
      {"0_0", true, 0, 0},       {"0_14", true, 0, 14},  {"2_7", true, 2, 37},  {"3_14", true, 3, 59},
      // Chapter 4 comes after the bonus levels 60..63.
      {"4_0", true, 4, 64},      {"4_14", true, 4, 78},  {"Picture", false, 0, 0}, {"2", false, 0, 0},
      {"2_", false, 0, 0},       {"_3", false, 0, 0},    {"2_x", false, 0, 0},  {"2_3_1", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starting from -1 makes "0_0" a real check: its zeros can only come from LevelOf writing both
    // outputs.
    int chapter = -1, level = -1;
    ASSERT_EQ(JigsawPart::LevelOf(c.Name, settings, chapter, level), c.Valid);
    // For a refused name only the return value is checked, so callers should not rely on what the
    // two outputs hold then.
    if (!c.Valid) continue;
    EXPECT_EQ(chapter, c.Chapter);
    EXPECT_EQ(level, c.Level);
  }
  // Other bonus ranges move chapter 4's pieces with them.
  settings.LastBonusLevel = 65;
  int chapter = 0, level = 0;
  ASSERT_TRUE(JigsawPart::LevelOf("4_2", settings, chapter, level));
  // The bonus range 60..65 now ends two levels later, so chapter 4 starts at 66 and its piece 2 is
  // level 68, where the range 60..63 gave 66.
  EXPECT_EQ(level, 2 + 65 - 60 + 61);
}

TEST(JigsawPart, OnlyThePiecesFoundLieOnTheBoardAndAFinishedJigsawShowsNone) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Fake.Pieces = {15, 17, 29};  // chapter 1's pieces 0, 2 and 14
  auto board = kit.MakeBoard(1);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    const bool found = i == 0 || i == 2 || i == 14;
    EXPECT_EQ(board[i].GetGameObject().ActiveSelf(), found);
    // The level is set on pieces that were not found too, although their objects are inactive.
    EXPECT_EQ(board[i].Level(), 15 + i);
    if (found) {
      EXPECT_TRUE(NearVec(board[i].GetGameObject().Position(), BoardKit::Scattered(i))) << "left as the scene placed it";
      EXPECT_TRUE(Drawn(board[i]));
    }
  }
  EXPECT_EQ(board.Picture->GetGameObject().Get<Render::SpriteRenderer>()->GetColor().a, 0.0f) << "the picture waits hidden";

  // A chapter already completed: every piece at its place, neither drawn nor pickable; the picture as authored.
  BoardKit done;
  ASSERT_TRUE(done.Ready());
  done.FindAll(2);
  // The finish comes from the chapter's record, set before the board is made. No piece is dropped
  // or joined in this half of the test.
  done.Fake.CompletedChapters = {2};
  auto finished = done.MakeBoard(2);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(finished[i].GetGameObject().ActiveSelf());
    EXPECT_TRUE(NearVec(finished[i].GetGameObject().Position(), BoardKit::Home(i)));
    EXPECT_FALSE(Drawn(finished[i]));
    EXPECT_FALSE(Pickable(finished[i]));
  }
  EXPECT_EQ(finished.Picture->GetGameObject().Get<Render::SpriteRenderer>()->GetColor().a, 1.0f);
}

TEST(JigsawPart, AGroupMovesAsOneAndTheDraggedPieceComesToTheFront) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.FindAll(0);
  auto board = kit.MakeBoard(0);
  // Pieces 0 and 1 joined.
  board[0].Group = {&board[1]};
  // Group has to be filled in on both sides. Each piece lists its partners and not itself, and a
  // one-sided entry would let one piece move without the other.
  board[1].Group = {&board[0]};
  const Engine::Vec3 before0 = board[0].GetGameObject().Position(), before1 = board[1].GetGameObject().Position();
  const Engine::Vec3 before2 = board[2].GetGameObject().Position();
  // UpdatePosition takes the new position of the piece itself, not an offset. Its partners are
  // moved by the difference, here (1, -2, 0.5), which keeps the distances inside the group.
  board[0].UpdatePosition(before0 + Engine::Vec3{1, -2, 0.5f});
  EXPECT_TRUE(NearVec(board[0].GetGameObject().Position(), before0 + Engine::Vec3{1, -2, 0.5f}));
  EXPECT_TRUE(NearVec(board[1].GetGameObject().Position(), before1 + Engine::Vec3{1, -2, 0.5f})) << "the group follows, z too";
  EXPECT_TRUE(NearVec(board[2].GetGameObject().Position(), before2)) << "others stay";

  // Depths before: piece i at -9 + 0.05 i, piece 0 at -8.5 now. MoveUp of piece 5: it and nothing else
  // goes in front, then every piece takes its rank's depth.
  board[5].MoveUp();
  std::vector<std::pair<float, std::string>> order;
  for (JigsawPart* piece : board.Pieces) order.emplace_back(piece->GetGameObject().Position().z, piece->GetGameObject().Name());
  // A smaller z is nearer, and pairs sort by z first, so the front of the list is the piece on
  // top. The name only decides between equal depths.
  std::sort(order.begin(), order.end());
  ASSERT_EQ(order.size(), 15u);
  EXPECT_EQ(order.front().second, "0_5") << "the dragged piece is nearest";
  // Ranks are a tenth apart starting at -10, so the fifteen pieces take the depths -10, -9.9 and
  // so on up to -8.6. Rewriting every depth keeps them within this range however often pieces are
  // brought forward.
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_NEAR(order[i].first, i * 0.1f - 10, 1e-4f) << order[i].second;
  // Its x and y stay.
  EXPECT_NEAR(board[5].GetGameObject().Position().x, BoardKit::Scattered(5).x, 1e-5f);
  // A piece of a group comes to the front with its group.
  board[1].MoveUp();
  std::vector<std::pair<float, std::string>> again;
  for (JigsawPart* piece : board.Pieces) again.emplace_back(piece->GetGameObject().Position().z, piece->GetGameObject().Name());
  std::sort(again.begin(), again.end());
  // Compared as a set because which of the two partners is nearer is left open. It only matters
  // that no third piece lies between or before them.
  EXPECT_EQ((std::set<std::string>{again[0].second, again[1].second}), (std::set<std::string>{"0_0", "0_1"}))
      << "the piece and its group lie in front of the rest";
}

TEST(JigsawPart, APieceDroppedOffScreenComesBackInsideWithItsGroup) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.FindAll(0);
  auto board = kit.MakeBoard(0);
  board[3].Group = {&board[4]};
  board[4].Group = {&board[3]};
  // The screen spans x ±8.889 and y ±5; no piece rests above 0.8 of its height: y 3.
  const float right = 1280.0f / 720.0f * 5;
  struct Case {
    const char* Why;
    Engine::Vec3 Drop, Expected;
  } cases[] = {
      {"left of the screen and in its top fifth", {-12, 4, -9}, {-right, 3, -9}},
      {"below the screen", {2, -7, -9.5f}, {2, -5, -9.5f}},
      {"right of it", {11, 0, -9}, {right, 0, -9}},
      {"inside: stays", {1, 2.5f, -9}, {1, 2.5f, -9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    board[3].UpdatePosition(c.Drop);
    // Measured after the drop, because UpdatePosition has already taken piece 4 along. What is
    // tested is that AlignToScreen then moves both by the same amount. The expected place is given
    // for piece 3 alone; its partner just keeps its offset.
    const Engine::Vec3 offset = board[4].GetGameObject().Position() - board[3].GetGameObject().Position();
    board[3].AlignToScreen();
    EXPECT_TRUE(NearVec(board[3].GetGameObject().Position(), c.Expected, 1e-3f));
    EXPECT_TRUE(NearVec(board[4].GetGameObject().Position() - board[3].GetGameObject().Position(), offset, 1e-3f))
        << "the group keeps its shape";
  }
}

TEST(JigsawPart, APieceSnapsOntoANeighbourWhoseMarkerIsLessThanAUnitAway) {
  struct Case {
    const char* Why;
    Engine::Vec3 Offset;  // of piece 0 from its place beside piece 1
    bool Snaps;
  } cases[] = {
      {"0.99 units in x", {-0.99f, 0, 0}, true},
      {"0.99 units along a diagonal", {0.7f, 0.7f, 0}, true},
      {"depth does not count", {0.5f, 0, 3}, true},
      {"exactly 1 unit", {0, -1.0f, 0}, false},
      {"1.2 units", {1.2f, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    BoardKit kit;
    ASSERT_TRUE(kit.Ready());
    kit.FindAll(0);
    auto board = kit.MakeBoard(0);
    const Engine::Vec3 neighbour{2, 1, -9.3f};
    board[1].GetGameObject().SetPosition(neighbour);
    // Piece 0 belongs one Unit to the left of piece 1. Its right marker is one Unit from its own
    // centre, so moving the piece by c.Offset puts the marker the same offset away from the
    // neighbour.
    const Engine::Vec3 place = neighbour - Engine::Vec3{BoardKit::Unit, 0, 0};
    board[0].GetGameObject().SetPosition(place + c.Offset);
    board[0].Check();
    if (c.Snaps) {
      // The checked piece is the one that moves; the neighbour stays where it was. Depth is
      // ignored when measuring but taken over when snapping, so the case 3 units deeper also ends
      // at -9.3.
      EXPECT_TRUE(NearVec(board[0].GetGameObject().Position(), {place.x, place.y, neighbour.z}, 1e-4f))
          << "the marker lands on the neighbour, all three coordinates";
      EXPECT_EQ(GroupNames(board[0]), std::vector<std::string>{"0_1"});
      EXPECT_EQ(GroupNames(board[1]), std::vector<std::string>{"0_0"});
    } else {
      EXPECT_TRUE(NearVec(board[0].GetGameObject().Position(), place + c.Offset));
      EXPECT_TRUE(board[0].Group.empty());
    }
  }
}

TEST(JigsawPart, TurnedOrAbsentNeighboursNeverSnap) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.FindAll(0);
  // This has to happen before MakeBoard, which decides from the found pieces which objects are
  // active. In chapter 0 the level and the piece's index are the same number.
  kit.Fake.Pieces.erase(6);  // piece 6 not found
  auto board = kit.MakeBoard(0);
  ASSERT_FALSE(board[6].GetGameObject().ActiveSelf());
  // Piece 1 right above piece 6's place: only its marker down, to 6, is near.
  board[1].GetGameObject().SetPosition(board[6].GetGameObject().Position() + Engine::Vec3{0, BoardKit::Unit, 0});
  board[1].Check();
  EXPECT_TRUE(board[1].Group.empty()) << "an absent neighbour";

  // Piece 3 beside piece 4, but turned.
  board[4].GetGameObject().SetPosition({0, 0, -9});
  // The right marker ends 0.2 from piece 4, well inside the limit, which leaves the 10 degree turn
  // as the only obstacle.
  board[3].GetGameObject().SetPosition({-BoardKit::Unit + 0.2f, 0, -9});
  board[4].GetGameObject().SetRotation(Engine::Quat::FromZDegrees(10));
  board[3].Check();
  EXPECT_TRUE(board[3].Group.empty()) << "a turned neighbour";
  // With the turn undone and both positions untouched the same check joins them, which shows that
  // the rotation was the reason for the refusal above.
  board[4].GetGameObject().SetRotation(Engine::Quat::Identity());
  board[3].Check();
  EXPECT_EQ(GroupNames(board[3]), std::vector<std::string>{"0_4"});
}

TEST(JigsawPart, JoiningTwoGroupsOfTwoGivesOneGroupOfFour) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.FindAll(0);
  auto board = kit.MakeBoard(0);
  // 0+5 (a column) at the left, 1+6 just right of its place.
  board[0].GetGameObject().SetPosition({-3, 2, -9});
  board[5].GetGameObject().SetPosition({-3, 2 - BoardKit::Unit, -9});
  board[0].Group = {&board[5]};
  board[5].Group = {&board[0]};
  // This group is off by 0.4 in x and 0.3 in y, a distance of 0.5, and also lies one unit deeper.
  // Both of its pieces have a neighbour in the other group within reach.
  board[1].GetGameObject().SetPosition({-3 + BoardKit::Unit + 0.4f, 2.3f, -8});
  board[6].GetGameObject().SetPosition({-3 + BoardKit::Unit + 0.4f, 2.3f - BoardKit::Unit, -8});
  board[1].Group = {&board[6]};
  board[6].Group = {&board[1]};
  // Called on one piece, this has to join the whole groups: pieces 5 and 6 must learn of everyone
  // as well, not just the two pieces whose markers met.
  board[1].CheckGroup();
  EXPECT_EQ(GroupNames(board[0]), (std::vector<std::string>{"0_1", "0_5", "0_6"}));
  EXPECT_EQ(GroupNames(board[1]), (std::vector<std::string>{"0_0", "0_5", "0_6"}));
  EXPECT_EQ(GroupNames(board[5]), (std::vector<std::string>{"0_0", "0_1", "0_6"}));
  EXPECT_EQ(GroupNames(board[6]), (std::vector<std::string>{"0_0", "0_1", "0_5"}));
  // The moved group sits in its places against the other.
  EXPECT_TRUE(NearVec(board[1].GetGameObject().Position(), {-3 + BoardKit::Unit, 2, -9}));
  EXPECT_TRUE(NearVec(board[6].GetGameObject().Position(), {-3 + BoardKit::Unit, 2 - BoardKit::Unit, -9}));
}

TEST(JigsawPart, AFingerDragsThePieceFromWhereItWasTakenAndDropsItIntoPlace) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.FindAll(0);
  auto board = kit.MakeBoard(0);
  board[7].GetGameObject().SetPosition({1, 0, -9});
  const Engine::Vec3 start = board[2].GetGameObject().Position();
  // Taken 0.3 right of its centre; let go where its marker down is 0.5 from piece 7.
  const Engine::Vec3 grip{start.x + 0.3f, start.y, 0};  // the pointer's world point has no depth
  // The piece's lower marker falls at (1.2, 0.3) and piece 7 is at (1, 0), about 0.36 apart and so
  // within the limit of one unit.
  const Engine::Vec3 dropCentre{1.2f, BoardKit::Unit + 0.3f, 0};
  Engine::Vec3 seenWhileDragging;
  // The pointer is placed before the press is fired, so the grip is measured from the point the
  // signal names.
  kit.Pointer.Position = grip;
  kit.Bus().Fire(Game::Managers::InputManager::Signals::InputPreDownSignal{&board[2].GetGameObject(), {grip.x, grip.y}});
  kit.World->Step();
  EXPECT_TRUE(board[2].IsDragging());
  // The pointer goes 0.3 to the right of the intended centre. The piece keeps its grip and ends at
  // 1.5 - 0.3 = 1.2; if it jumped to the pointer, x would be 1.5.
  kit.Pointer.Position = dropCentre + Engine::Vec3{0.3f, 0, 0};
  kit.World->Step();
  seenWhileDragging = board[2].GetGameObject().Position();
  EXPECT_NEAR(seenWhileDragging.x, dropCentre.x, 1e-4f);
  EXPECT_NEAR(seenWhileDragging.y, dropCentre.y, 1e-4f);
  EXPECT_NEAR(seenWhileDragging.z, -10, 1e-4f) << "on top of every piece while carried";
  EXPECT_TRUE(board[2].Group.empty()) << "nothing snaps while carried";
  // Any release ends the drag, whatever it names.
  kit.Bus().Fire(Game::Managers::InputManager::Signals::InputPreUpSignal{});
  kit.World->Step();
  EXPECT_FALSE(board[2].IsDragging());
  EXPECT_EQ(GroupNames(board[2]), std::vector<std::string>{"0_7"});
  EXPECT_NEAR(board[2].GetGameObject().Position().x, 1, 1e-4f);
  EXPECT_NEAR(board[2].GetGameObject().Position().y, BoardKit::Unit, 1e-4f);
  // A press on another object leaves the piece alone.
  const Engine::Vec3 resting = board[3].GetGameObject().Position();
  // The pointer rests on piece 3 while the signal names piece 4: the object in the signal decides
  // who is dragged, not the pointer's place.
  kit.Pointer.Position = resting;
  kit.Bus().Fire(Game::Managers::InputManager::Signals::InputPreDownSignal{&board[4].GetGameObject(), {resting.x, resting.y}});
  kit.World->Step();
  EXPECT_FALSE(board[3].IsDragging());
  kit.Bus().Fire(Game::Managers::InputManager::Signals::InputPreUpSignal{});
  kit.World->Step();
}

TEST(JigsawPart, AllFifteenTogetherCompleteTheJigsawAndThePictureFadesIn) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.FindAll(0);
  auto board = kit.MakeBoard(0);
  // Fourteen pieces in place (and joined as they are dropped), the last one dropped beside them.
  const Engine::Vec3 shift{0.5f, -0.5f, 0};
  for (int i = 0; i < 14; ++i) {
    board[i].UpdatePosition(BoardKit::Home(i) + shift + Engine::Vec3{0, 0, -9});
    board[i].CheckGroup();
  }
  // A group leaves out the piece itself, so fourteen joined pieces give 13 entries. The finished
  // jigsaw needs 14.
  ASSERT_EQ(board[0].Group.size(), 13u);
  kit.World->Step();
  EXPECT_TRUE(Drawn(board[0])) << "fourteen are not the jigsaw";
  const Engine::Vec3 last = BoardKit::Home(14) + shift + Engine::Vec3{0.4f, 0.3f, -9};
  // The last piece is dropped 0.5 from its place and goes through a real drag, so press, carry,
  // release, snap and the completion check all run in turn.
  kit.Drag(board[14], board[14].GetGameObject().Position(), last);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(NearVec(board[i].GetGameObject().Position(), BoardKit::Home(i))) << "back at its place in the picture";
    EXPECT_FALSE(Drawn(board[i]));
    EXPECT_FALSE(Pickable(board[i]));
  }
  // A linear fade over one second.
  auto alpha = [&] { return board.Picture->GetGameObject().Get<Render::SpriteRenderer>()->GetColor().a; };
  EXPECT_LT(alpha(), 0.2f);
  // The middle reading is what tells a steady fade from a sudden switch. The last one asks for
  // exactly 1 and for IsFading to be false, so a fade that stops just short fails.
  kit.World->Step(12);
  EXPECT_NEAR(alpha(), 0.45f, 0.1f);
  kit.World->Step(20);
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_FALSE(board.Picture->IsFading());
}

TEST(JigsawPart, AChapterMissingAPieceCanNeverBeCompleted) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.FindAll(0);
  kit.Fake.Pieces.erase(12);
  auto board = kit.MakeBoard(0);
  for (int i = 0; i < 15; ++i) {
    // Piece 12 is inactive and stays out of the loop. Its neighbours 11 and 13 still join the rest
    // through the pieces above them, 6 and 8, so the gap does not split the group.
    if (i == 12) continue;
    board[i].UpdatePosition(BoardKit::Home(i) + Engine::Vec3{0, 0, -9});
    board[i].CheckGroup();
  }
  // A few frames pass first, so that a completion or a fade started by mistake would have time to
  // show.
  kit.World->Step(3);
  EXPECT_EQ(board[0].Group.size(), 13u);
  EXPECT_TRUE(Drawn(board[0]));
  EXPECT_EQ(board.Picture->GetGameObject().Get<Render::SpriteRenderer>()->GetColor().a, 0.0f);
}
