// Chapter 0's jigsaw played from the packaged data on a fresh profile, as a player does with a
// finger: level 0's piece tapped and the level won, the map's puzzle button, a piece dragged and
// found where it was left, then, with every piece of the chapter found, the jigsaw put together,
// its picture faded in and the chapter's bonus stand opened; the record kept across a restart.
#include <gtest/gtest.h>

#include <string>

#include "kernel/GameManager/GameState.h"
#include "kernel/WindowManager/IWinWindow.h"
#include "map/LevelButton/UILevelButton.h"
#include "map/LevelButton/UiBonusLevelButton.h"
#include "map/Puzzle/JigsawPart.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/ComingSoonWindow/ComingSoonWindow.h"

namespace LevelPlay {
namespace {

using Game::Entities::Puzzle::JigsawPart;
using Game::Managers::GameManager::GameState;

// The game's screens as a finger meets them: taps on interface elements and drags on the board.
struct Finger {
  FrameTest::FrameTestWorld& World;

  Engine::GameObject* Find(const std::string& name) { return World.engine->GetWorld().FindByName(name, true); }
  std::string Profile() {
    return World.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  }
  Game::Managers::PuzzleManager::PuzzleManager& Records() {
    return World.Resolve<Game::Managers::PuzzleManager::PuzzleManager>();
  }
  bool SceneUp(const std::string& scene, int frames = 900) {
    const bool up = World.RunUntil([&] { return World.Scenes().IsReady() && World.engine->Scenes().IsLoaded(scene); }, frames);
    World.Step(10);
    return up;
  }
  void Touch(Engine::TouchPhase phase, Engine::Vec2 at) {
    World.Backend->Next().Touches.push_back({0, phase, at, {}});
    World.Step();
  }
  // A tap on the middle of an interface element of the canvas it is under.
  bool TapElement(const std::string& name) {
    Engine::GameObject* element = Find(name);
    if (!element || !element->ActiveInHierarchy()) return false;
    const auto* rect = element->Get<UI::RectTransform>();
    const UI::Canvas* canvas = element->GetInParent<UI::Canvas>();
    if (!rect || !canvas) return false;
    const Engine::Rect r = rect->WorldRect();
    const Engine::Vec2 at = canvas->WorldToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
    Touch(Engine::TouchPhase::Began, at);
    Touch(Engine::TouchPhase::Ended, at);
    World.Step();
    return true;
  }
  Engine::Vec2 OnScreen(Engine::Vec3 world) {
    LevelTapper measure(World, {});
    return measure.ScreenPointOf(world);
  }
  // A press on the piece's middle, moved to `to` (the piece's new middle) and lifted there.
  void DragPiece(const JigsawPart& piece, Engine::Vec3 to) {
    const Engine::Vec2 a = OnScreen(piece.GetGameObject().Position()), b = OnScreen(to);
    Touch(Engine::TouchPhase::Began, a);
    for (int i = 1; i <= 6; ++i) Touch(Engine::TouchPhase::Moved, a + (b - a) * (i / 6.0f));
    Touch(Engine::TouchPhase::Ended, b);
    World.Step();
  }
  JigsawPart* Piece(int i) {
    Engine::GameObject* object = Find("0_" + std::to_string(i));
    return object ? object->Get<JigsawPart>() : nullptr;
  }
};

TEST(PackagedGame, Level0sPuzzlePieceIsTappedAndChapterZerosJigsawPutTogetherOnThePuzzleScreen) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefsFolder;
  {
    PackagedGame game(built.Data(), prefsFolder.Path());
    ASSERT_TRUE(game.BootToMenu());
    auto& world = game.World();
    Finger finger{world};
    ASSERT_TRUE(game.StartLevel(0));
    LevelTapper tapper(world, Level0Script());
    ASSERT_TRUE(tapper.StartPlay());
    Engine::GameObject* hidden = finger.Find("PuzzlePiece");
    ASSERT_NE(hidden, nullptr) << "level 0 hides its piece";
    tapper.Tap(tapper.ScreenPointOf(*hidden));
    EXPECT_TRUE(finger.Records().CheckPuzzleCollectedOnLevel(finger.Profile(), 0)) << "the tap found the piece";
    ASSERT_TRUE(tapper.PlayUntil([&] { return world.Manager().GetCurrentState() == GameState::Victory; }, 180 * 30));
    auto& winWindow = world.Windows().GetWindow<Game::UI::Windows::IWinWindow>();
    ASSERT_TRUE(world.RunUntil([&] { return winWindow.IsShowing(); }, 10 * 30)) << "the win flow records the level";

    // The map: level 0's stand shows its stars with the piece.
    world.Manager().ChangeState(GameState::Map);
    ASSERT_TRUE(finger.SceneUp("map_0"));
    Game::UI::LevelButton::UILevelButton* stand = nullptr;
    for (auto* candidate : world.engine->GetWorld().FindAll<Game::UI::LevelButton::UILevelButton>())
      if (candidate->Level == 0) stand = candidate;
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(stand->Enable->GetSprite(), nullptr);
    EXPECT_EQ(stand->Enable->GetSprite()->Name(), "Star3_puzzle");

    // The puzzle button: the board holds level 0's piece alone; dragged, it stays where it was left.
    ASSERT_TRUE(finger.TapElement("PuzzleButton"));
    ASSERT_TRUE(finger.SceneUp("puzzle_0"));
    ASSERT_EQ(world.Manager().GetCurrentState(), GameState::Puzzle);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(finger.Piece(i)->GetGameObject().ActiveSelf(), i == 0) << i;
    const Engine::Vec3 spot{-2.0f, -3.0f, 0};
    finger.DragPiece(*finger.Piece(0), spot);
    EXPECT_NEAR(finger.Piece(0)->GetGameObject().Position().x, spot.x, 0.02f);
    ASSERT_TRUE(finger.TapElement("ExitButton"));
    ASSERT_TRUE(finger.SceneUp("map_0"));
    ASSERT_TRUE(finger.TapElement("PuzzleButton"));
    ASSERT_TRUE(finger.SceneUp("puzzle_0"));
    EXPECT_NEAR(finger.Piece(0)->GetGameObject().Position().x, spot.x, 0.02f) << "found where it was left";
    EXPECT_NEAR(finger.Piece(0)->GetGameObject().Position().y, spot.y, 0.02f);

    // Every piece of the chapter found: dragged one by one to their places in the picture.
    for (int level = 1; level < 15; ++level) finger.Records().CollectPuzzleOnLevel(level, finger.Profile());
    ASSERT_TRUE(finger.TapElement("ExitButton"));
    ASSERT_TRUE(finger.SceneUp("map_0"));
    ASSERT_TRUE(finger.TapElement("PuzzleButton"));
    ASSERT_TRUE(finger.SceneUp("puzzle_0"));
    auto* picture = finger.Find("0_Picture")->Get<Render::SpriteRenderer>();
    EXPECT_EQ(picture->GetColor().a, 0.0f);
    for (int i = 0; i < 15; ++i) {
      SCOPED_TRACE(i);
      JigsawPart& piece = *finger.Piece(i);
      ASSERT_TRUE(piece.GetGameObject().ActiveSelf());
      finger.DragPiece(piece, piece.DefaultPosition + Engine::Vec3{0.2f, -0.15f, 0});
      EXPECT_EQ(piece.Group.size(), static_cast<size_t>(i)) << "joined to every piece before it";
    }
    world.Step(40);
    EXPECT_TRUE(finger.Records().IsPuzzleCompleted(finger.Profile(), 0));
    EXPECT_EQ(picture->GetColor().a, 1.0f) << "the picture has faded in";
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(finger.Piece(i)->GetGameObject().Get<Render::SpriteRenderer>()->Enabled()) << i;

    // The map's bonus stand of the chapter is open; its launch tells the level is coming.
    ASSERT_TRUE(finger.TapElement("ExitButton"));
    ASSERT_TRUE(finger.SceneUp("map_0"));
    auto* bonus = world.engine->GetWorld().FindFirst<Game::UI::BonusLevelButton::UiBonusLevelButton>();
    ASSERT_NE(bonus, nullptr);
    ASSERT_NE(bonus->Enable->GetSprite(), nullptr);
    EXPECT_EQ(bonus->Enable->GetSprite()->Name(), "BonusStand");
    // The stand lies at the strip's far end: its button is pressed where it is, once to select it
    // and once to start it.
    ASSERT_NE(bonus->Button.Get(), nullptr);
    bonus->Button->Click();
    world.Step(5);
    bonus->Button->Click();
    auto& notice = world.Windows().GetWindow<Game::UI::Windows::ComingSoonWindow::ComingSoonWindow>();
    EXPECT_TRUE(world.RunUntil([&] { return notice.IsShowing(); }, 60)) << "the coming-soon notice";
  }

  // The next run of the game: the chapter stays complete, its board shows the picture and no piece.
  PackagedGame game(built.Data(), prefsFolder.Path());
  ASSERT_TRUE(game.BootToMenu());
  Finger finger{game.World()};
  EXPECT_TRUE(finger.Records().IsPuzzleCompleted(finger.Profile(), 0));
  EXPECT_EQ(finger.Records().GetPuzzleCollectedCount(finger.Profile()), 15);
  game.World().Manager().ChangeState(GameState::Map);
  ASSERT_TRUE(finger.SceneUp("map_0"));
  ASSERT_TRUE(finger.TapElement("PuzzleButton"));
  ASSERT_TRUE(finger.SceneUp("puzzle_0"));
  EXPECT_EQ(finger.Find("0_Picture")->Get<Render::SpriteRenderer>()->GetColor().a, 1.0f);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(finger.Piece(i)->GetGameObject().Get<Render::SpriteRenderer>()->Enabled());
    EXPECT_FALSE(finger.Piece(i)->GetGameObject().Get<Physics2D::Collider2D>()->Enabled()) << "no piece can be picked";
  }
}

}  // namespace
}  // namespace LevelPlay
