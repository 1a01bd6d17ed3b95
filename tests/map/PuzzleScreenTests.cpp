// The puzzle scenes of the packaged game, reached from the map's puzzle button with the game's own
// touch input, over its jigsaw records: the pieces found lie on the board, a finger drags one and
// the board keeps it there; the last chapter's screen too. Drawn by the SDL back end under SDL's
// dummy video driver, the dropped piece is seen where it was left (kept as
// screenshots/puzzle-drop.png in the build folder).
#include <gtest/gtest.h>

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "map/Puzzle/JigsawFullImage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/app/FrameReadBack.h"
#include "tests/map/PuzzleScreenKit.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

using Game::Entities::Puzzle::JigsawPart;
using PuzzleTest::PuzzleScreen;

namespace {

JigsawPart* Piece(PuzzleScreen& screen, const std::string& name) {
  Engine::GameObject* object = screen.Find(name);
  return object ? object->Get<JigsawPart>() : nullptr;
}

}  // namespace

TEST(JigsawPart, ThePuzzleSceneLaysOutThePiecesFoundAndAFingerMovesOne) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  TempFolder prefs;
  LevelPlay::PackagedGame game(FrameTest::BuiltContent::Get().Data(), prefs.Path());
  ASSERT_TRUE(game.BootToMenu());
  PuzzleScreen screen(game.World());
  for (int level : {0, 1, 6}) screen.Records().CollectPuzzleOnLevel(level, screen.Profile());
  ASSERT_TRUE(screen.Open(0));
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    JigsawPart* piece = Piece(screen, "0_" + std::to_string(i));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetGameObject().ActiveSelf(), i == 0 || i == 1 || i == 6);
  }
  auto* picture = screen.Find("0_Picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Get<Render::SpriteRenderer>()->GetColor().a, 0.0f);
  auto& texts = game.World().Resolve<Game::Localization::LocalizationSystem>();
  EXPECT_EQ(screen.Find("Header")->Get<UI::Text>()->GetText(), texts._("ui.puzzle.name.0"));
  EXPECT_FALSE(screen.Find("PuzzleCursor")->Get<Render::SpriteRenderer>()->Enabled()) << "no pad attached";
  EXPECT_FALSE(screen.Find("BackwardButton")->ActiveSelf());
  EXPECT_FALSE(screen.Find("ForwardButton")->ActiveSelf()) << "chapter 1's levels are not reached";

  JigsawPart& piece = *Piece(screen, "0_6");
  const Engine::Vec3 start = piece.GetGameObject().Position();
  const Engine::Vec3 target{1.0f, -2.0f, 0};
  screen.Drag(start, target);
  EXPECT_NEAR(piece.GetGameObject().Position().x, target.x, 0.02f);
  EXPECT_NEAR(piece.GetGameObject().Position().y, target.y, 0.02f);
  EXPECT_FALSE(piece.IsDragging()) << "the release ends the drag";
  ASSERT_TRUE(screen.Records().isPartPositionContainsKey(screen.Profile(), 6));
  EXPECT_NEAR(std::get<float>(screen.Records().GetPositionTable(screen.Profile(), 6).at("x")), target.x, 0.02f);
  // Piece 1 dropped next to piece 6's top (its marker down 0.3 off) joins it.
  JigsawPart& above = *Piece(screen, "0_1");
  const Engine::Vec3 grip = above.GetGameObject().Position();
  screen.Drag(grip, piece.GetGameObject().Position() + Engine::Vec3{0.3f, 1.5f, 0});
  ASSERT_EQ(above.Group.size(), 1u);
  EXPECT_EQ(above.Group[0], &piece);
  EXPECT_NEAR(above.GetGameObject().Position().y - piece.GetGameObject().Position().y, 1.5f, 1e-3f);

  // Leaving and coming back: as left.
  const Engine::Vec3 left = piece.GetGameObject().Position();
  ASSERT_TRUE(screen.Open(0));
  JigsawPart& again = *Piece(screen, "0_6");
  EXPECT_NEAR(again.GetGameObject().Position().x, left.x, 1e-4f);
  EXPECT_NEAR(again.GetGameObject().Position().y, left.y, 1e-4f);
  ASSERT_EQ(again.Group.size(), 1u);
  EXPECT_EQ(again.Group[0]->GetGameObject().Name(), "0_1");
}

TEST(JigsawPart, TheLastChaptersScreenCountsItsPiecesAfterTheBonusLevels) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  TempFolder prefs;
  LevelPlay::PackagedGame game(FrameTest::BuiltContent::Get().Data(), prefs.Path());
  ASSERT_TRUE(game.BootToMenu());
  PuzzleScreen screen(game.World());
  const auto& settings = game.World().Resolve<Game::Managers::GameManager::IGameSettingsProvider>().GetGameSettings();
  // Piece 3 of chapter 4 is found in the level after the bonus levels and three more.
  screen.Records().CollectPuzzleOnLevel(settings.LastBonusLevel + 1 + 3, screen.Profile());
  screen.Storage().SetCurrentLevel(settings.LastBonusLevel + 1);
  ASSERT_TRUE(screen.Open(4));
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    JigsawPart* piece = Piece(screen, "4_" + std::to_string(i));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetGameObject().ActiveSelf(), i == 3);
  }
  EXPECT_FALSE(screen.Find("ForwardButton")->ActiveSelf()) << "the last chapter";
  EXPECT_TRUE(screen.Find("BackwardButton")->ActiveSelf());
}

TEST(JigsawPart, TheDroppedPieceIsDrawnWhereItWasLeft) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  ASSERT_TRUE(sdl.Game.BootToMenu());
  PuzzleScreen screen(sdl.Game.World());
  screen.Records().CollectPuzzleOnLevel(4, screen.Profile());
  ASSERT_TRUE(screen.Open(0));
  JigsawPart& piece = *Piece(screen, "0_4");
  const Engine::Vec3 start = piece.GetGameObject().Position();
  // The empty board's middle: the dark frame; a piece 4 is the picture's top right corner, sky.
  const Engine::Vec3 target{0.5f, -0.4f, 0};
  const auto before = sdl.CaptureFrame(std::string(MAP_SCREENSHOT_DIR) + "/puzzle-before.png");
  ASSERT_TRUE(before.Shot.has_value());
  const LevelPlay::Rgb boardColour = LevelPlay::PixelAt(*before.Shot, screen.ScreenPointOf(target));
  const LevelPlay::Rgb pieceColour = LevelPlay::PixelAt(*before.Shot, screen.ScreenPointOf(start + Engine::Vec3{0, -0.3f, 0}));
  EXPECT_FALSE(LevelPlay::Near(boardColour, pieceColour, "the board and the piece differ"));
  screen.Drag(start, target);
  const auto after = sdl.CaptureFrame(std::string(MAP_SCREENSHOT_DIR) + "/puzzle-drop.png");
  ASSERT_TRUE(after.Shot.has_value());
  EXPECT_TRUE(after.Saved);
  EXPECT_TRUE(LevelPlay::Near(LevelPlay::PixelAt(*after.Shot, screen.ScreenPointOf(target + Engine::Vec3{0, -0.3f, 0})),
                              pieceColour, "the piece where it was dropped"));
  EXPECT_TRUE(LevelPlay::Near(LevelPlay::PixelAt(*after.Shot, screen.ScreenPointOf(start + Engine::Vec3{0, -0.3f, 0})),
                              LevelPlay::PixelAt(*before.Shot, screen.ScreenPointOf(start + Engine::Vec3{0, 2.0f, 0})),
                              "its old place shows the screen's background"));
}
