// The jigsaw piece of a level: found by a press on its own object only, once, fading out over a
// second with its effect where it stood and its collider off; a piece already found is neither
// seen nor tappable. Then the shipped level 0 with the player's touch through the real input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "map/Puzzle/PuzzlePartEntity.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/frame/HeadlessTestEngine.h"
#include "tests/map/PuzzleKit.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::Entities::Puzzle::PuzzlePartEntity;
using Game::Managers::InputManager::Signals::InputPreDownSignal;

// Every effect asked for: which, where and for how long.
class RecordingFXPlayer final : public Game::FX::IFXPlayer {
 public:
  // One call as it was made. The position is a copy taken at that moment, so it stays where the
  // piece stood.
  struct Played {
    Engine::Prefab Effect;
    Engine::Vec3 Position;
    float Timeout = 0;
  };
  // An effect handle that does nothing, since these tests look only at what was asked for.
  struct Playable final : Game::FX::IFXPlayable {
    void Play() override {}
    void Stop() override {}
    void SetPosition(const Engine::Vec3&) override {}
    Engine::GameObject* GetSceneObject() const override { return nullptr; }
  };
  // Notes the call and hands out the same inert handle each time. The reference stays valid as
  // long as the recorder lives; the last argument is not recorded.
  Game::FX::IFXPlayable& Play(const Engine::Prefab& effect, const Game::FX::IPositionProvider& position,
                              float timeout, float) override {
    All.push_back({effect, position.GetPosition(), timeout});
    return _playable;
  }
  std::vector<Played> All;

 private:
  Playable _playable;
};

// Pieces on a headless engine over the real records; the player plays level 4 of chapter 0.
struct PieceKit {
  FrameTest::HeadlessTestEngine Core{0.1};
  MapTest::PuzzleKit Records;
  RecordingFXPlayer Effects;
  // The recorder never spawns the effect, so a prefab without content is enough to recognise it
  // by.
  Engine::Prefab Sparkle = std::make_shared<const Engine::PrefabData>();

  // The press signal is declared before a piece is built on the bus, and the level is set first
  // because a piece belongs to the level current in the profile.
  PieceKit() {
    Records.Bus.DeclareSignal<InputPreDownSignal>();
    Records.Profile().SetCurrentLevel(4);
  }
  Engine::World& World() { return Core.engine->GetWorld(); }
  // Builds a piece in the order it depends on: the sprite and the collider, then the entity with
  // its effect, and Construct last. Construct already hides a piece that was found before, so the
  // parts it switches off have to exist by then.
  PuzzlePartEntity& Piece(const std::string& name, Engine::Vec3 at) {
    auto& object = World().Create(name);
    object.SetPosition(at);
    object.Add<Render::SpriteRenderer>();
    object.Add<Physics2D::BoxCollider2D>();
    auto& piece = object.Add<PuzzlePartEntity>(*Core.tweens);
    piece.FxSettings.OnFinished = Sparkle;
    piece.Construct(Records.Saves.get(), &Records.Bus, Records.Puzzles.get(), &Effects);
    return piece;
  }
  // Fires the signal with its target already chosen, so no hit test takes part and even a piece
  // with its collider off can be pressed. A null target stands for a press on nothing.
  void Press(Engine::GameObject* target) { Records.Bus.Fire(InputPreDownSignal{target, {}}); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Core.engine->StepFrame();
  }
  // This and the two helpers below expect an object made by Piece; without its sprite or collider
  // they would follow a null pointer.
  static float Alpha(PuzzlePartEntity& piece) { return piece.GetGameObject().Get<Render::SpriteRenderer>()->GetColor().a; }
  static bool Tappable(PuzzlePartEntity& piece) { return piece.GetGameObject().Get<Physics2D::BoxCollider2D>()->Enabled(); }
  static bool Drawn(PuzzlePartEntity& piece) { return piece.GetGameObject().Get<Render::SpriteRenderer>()->Enabled(); }
};

}  // namespace

// Follows one piece from presses that miss, through the press that finds it, to the end of its
// fade, and checks that further presses during the fade change nothing.
TEST(PuzzlePartEntity, OnlyAPressOnItsOwnObjectFindsThePieceOnceFadingItOutWithItsEffect) {
  PieceKit kit;
  auto& piece = kit.Piece("PuzzlePiece", {2, 3, 3});
  auto& bush = kit.World().Create("Bush");
  const std::string name = kit.Records.Name();
  EXPECT_FALSE(piece.IsCollected());
  EXPECT_TRUE(PieceKit::Drawn(piece) && PieceKit::Tappable(piece));

  kit.Press(&bush);
  kit.Press(nullptr);
  EXPECT_FALSE(kit.Records.Puzzles->CheckPuzzleCollectedOnLevel(name, 4)) << "presses elsewhere find nothing";
  EXPECT_TRUE(kit.Effects.All.empty());

  kit.Press(&piece.GetGameObject());
  EXPECT_TRUE(kit.Records.Puzzles->CheckPuzzleCollectedOnLevel(name, 4));
  EXPECT_TRUE(piece.IsCollected() && piece.IsPuzzleCollected());
  EXPECT_FALSE(PieceKit::Tappable(piece));
  ASSERT_EQ(kit.Effects.All.size(), 1u);
  EXPECT_EQ(kit.Effects.All[0].Effect, kit.Sparkle);
  EXPECT_EQ(kit.Effects.All[0].Position, (Engine::Vec3{2, 3, 3}));
  EXPECT_EQ(kit.Effects.All[0].Timeout, -1.0f) << "the effect runs out by itself";
  EXPECT_EQ(kit.Records.TakeEvents(), (std::vector<std::string>{"first_puzzle"}));

  // Five frames of 0.1 seconds make half a second. The bounds are wide, so the test does not
  // depend on the exact curve of the fade.
  kit.Step(5);
  EXPECT_GT(PieceKit::Alpha(piece), 0.0f);
  EXPECT_LT(PieceKit::Alpha(piece), 0.9f) << "half way through a one-second fade";
  // Pressed again while it fades, by the pointer or the event system: nothing more.
  kit.Press(&piece.GetGameObject());
  piece.OnPointerDown();
  // Eleven frames in all make 1.1 seconds, one frame more than the fade lasts, so a rounding error
  // in the summed time cannot leave it unfinished.
  kit.Step(6);
  EXPECT_EQ(PieceKit::Alpha(piece), 0.0f);
  EXPECT_EQ(kit.Effects.All.size(), 1u);
  // The count alone would not show a second collection, because collecting a level again only
  // replaces its entry. It would send first_puzzle again, though, so the empty list is the real
  // proof.
  EXPECT_TRUE(kit.Records.TakeEvents().empty());
  EXPECT_EQ(kit.Records.Puzzles->GetPuzzleCollectedCount(name), 1);
}

TEST(PuzzlePartEntity, APieceFoundBeforeIsNeitherSeenNorTappableAndAnotherLevelsPieceIsStillThere) {
  PieceKit kit;
  const std::string name = kit.Records.Name();
  kit.Records.Puzzles->CollectPuzzleOnLevel(4, name);
  // Clears the events of the collection above, so that any found later would have to come from the
  // press.
  kit.Records.TakeEvents();
  auto& found = kit.Piece("Found", {0, 0, 0});
  EXPECT_TRUE(found.IsCollected());
  EXPECT_FALSE(PieceKit::Drawn(found));
  EXPECT_FALSE(PieceKit::Tappable(found));
  // The signal reaches the piece in spite of its disabled collider, so it is the piece itself that
  // has to ignore the press.
  kit.Press(&found.GetGameObject());
  EXPECT_TRUE(kit.Effects.All.empty());
  EXPECT_TRUE(kit.Records.TakeEvents().empty());

  // The event system's press on a piece of another level finds it directly.
  kit.Records.Profile().SetCurrentLevel(5);
  auto& fresh = kit.Piece("Fresh", {1, 0, 0});
  EXPECT_TRUE(PieceKit::Drawn(fresh) && PieceKit::Tappable(fresh));
  fresh.OnPointerDown();
  EXPECT_TRUE(kit.Records.Puzzles->CheckPuzzleCollectedOnLevel(name, 5));
  EXPECT_EQ(kit.Effects.All.size(), 1u);
  fresh.Dispose();
  // Levels 4 and 5. Disposing of the piece takes nothing out of the record.
  EXPECT_EQ(kit.Records.Puzzles->GetPuzzleCollectedCount(name), 2);
}

// The whole path in the shipped level: a touch at the piece's place on the screen, the record, the
// fade, and the state of the piece when the level is entered again.
TEST(PuzzlePartEntity, TheShippedLevelsPieceTappedThroughTheTouchInputIsRecordedAndGoneOnTheNextEntry) {
  RulesTest::LevelWorldOptions options;
  options.FrameDelta = 0.05;
  RulesTest::LevelWorld world(options);
  // A fatal assertion inside a helper ends only that helper, so the test has to look for it and
  // leave by itself.
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& puzzles = world.App<Game::Managers::PuzzleManager::PuzzleManager>();
  const std::string name = world.Saves().GetActiveStorageReference()->DisplayName;
  auto* object = world.Game->engine->GetWorld().FindByName("PuzzlePiece");
  ASSERT_NE(object, nullptr);
  auto* piece = object->Get<PuzzlePartEntity>();
  ASSERT_NE(piece, nullptr);
  EXPECT_FALSE(piece->IsCollected());
  ASSERT_TRUE(piece->FxSettings.OnFinished) << "the template's collection effect";

  auto* camera = world.App<Game::Managers::CameraManager::CameraManager>().GetMainCamera().GetView();
  ASSERT_NE(camera, nullptr);
  // The touch needs screen coordinates, so the piece's world position is projected through the
  // main camera, and the input has to find the piece there by itself.
  const Engine::Vec2 at = camera->WorldToScreen(object->Position(), world.Game->engine->Screen());
  // The finger goes down in one frame and up in the next, at the same point, which makes a tap
  // without a drag.
  world.Game->Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
  world.Step();
  world.Game->Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
  world.Step();
  EXPECT_TRUE(puzzles.CheckPuzzleCollectedOnLevel(name, 0));
  EXPECT_TRUE(piece->IsCollected());
  EXPECT_FALSE(object->Get<Physics2D::BoxCollider2D>()->Enabled());
  EXPECT_LT(object->Get<Render::SpriteRenderer>()->GetColor().a, 1.0f) << "fading";
  // At 0.05 seconds a frame, 25 frames are 1.25 seconds, longer than the fade of one second.
  world.Step(25);
  EXPECT_EQ(object->Get<Render::SpriteRenderer>()->GetColor().a, 0.0f);
  EXPECT_EQ(puzzles.GetPuzzleCollectedCount(name), 1);

  world.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  // The level has been entered anew, so the object is looked up again and the pointers from the
  // first visit are not used.
  auto* again = world.Game->engine->GetWorld().FindByName("PuzzlePiece");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->Get<PuzzlePartEntity>()->IsCollected());
  EXPECT_FALSE(again->Get<Render::SpriteRenderer>()->Enabled());
  EXPECT_FALSE(again->Get<Physics2D::BoxCollider2D>()->Enabled());
}
