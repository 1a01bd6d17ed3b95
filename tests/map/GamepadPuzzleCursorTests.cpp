// The gamepad's cursor on a hand-made board over the booted game's gamepad input: shown while a pad
// is attached, Accept picks the piece under it through the game's gamepad cast, the stick carries
// the piece one frame behind, and the release drops it as a finger does.
#include <gtest/gtest.h>

#include <vector>

#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "frame/Input/Signals/GamepadRaycastSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "map/Puzzle/GamepadPuzzleCursor.h"
#include "tests/map/PuzzleBoardKit.h"

using Game::Entities::Settings::GamepadPuzzleCursor;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
namespace Input = Game::Managers::InputManager::Signals;
using PuzzleTest::NearVec;
using PuzzleTest::BoardKit;

TEST(GamepadPuzzleCursor, AcceptPicksThePieceUnderItAndTheStickCarriesItOneFrameBehind) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.FindAll(0);
  auto board = kit.MakeBoard(0);
  board[2].GetGameObject().SetPosition({1, 1, -9});
  board[3].GetGameObject().SetPosition({2 + BoardKit::Unit + 0.3f, 1.2f, -9});
  auto& object = kit.Objects().Create("PuzzleCursor");
  auto& sprite = object.Add<Render::SpriteRenderer>();
  auto& cursor = object.Add<GamepadPuzzleCursor>();
  cursor.Construct({kit.Bus(), kit.Fake, kit.Camera, kit.World->engine.get(), nullptr});
  EXPECT_FALSE(cursor.IsActive());
  EXPECT_FALSE(sprite.Enabled()) << "no pad: no cursor";
  kit.Bus().Fire(Input::GamepadIsAtachedSignal{});
  kit.Fake.IsCursorEnabled = true;
  EXPECT_TRUE(cursor.IsActive());
  EXPECT_TRUE(sprite.Enabled());

  // 0.2 units a frame for a full stick.
  cursor.SetDirection({1, 1});
  kit.World->Step(5);
  cursor.SetDirection({0, 0});
  kit.World->Step();
  ASSERT_TRUE(NearVec(object.Position(), {1, 1, 0}, 1e-4f));
  std::vector<Engine::Vec2> casts;
  auto listening = kit.Bus().Subscribe<Input::GamepadRaycastSignal>(
      [&](const Input::GamepadRaycastSignal& s) { casts.push_back(s.GameobjectPosition); });
  kit.Bus().Fire(Input::InputKeyDownSignal{PlayerActionTypes::Square, false});
  EXPECT_TRUE(casts.empty()) << "only Accept picks";
  kit.Bus().Fire(Input::InputKeyDownSignal{PlayerActionTypes::Accept, false});
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_NEAR(casts[0].x, 1, 1e-4f);
  EXPECT_NEAR(casts[0].y, 1, 1e-4f);
  ASSERT_EQ(cursor.Carried(), &board[2]) << "the game's gamepad cast found the piece under the cursor";
  kit.World->Step();
  EXPECT_TRUE(board[2].IsDragging());

  cursor.SetDirection({1, 0});
  kit.World->Step(5);
  EXPECT_NEAR(object.Position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(board[2].GetGameObject().Position().x, 1.8f, 1e-4f) << "a frame behind the cursor";
  cursor.SetDirection({0, 0});
  kit.World->Step();
  EXPECT_NEAR(board[2].GetGameObject().Position().x, 2.0f, 1e-4f);
  // Accept released: the gamepad's release ends the carry and the drop snaps as a finger's does.
  kit.Bus().Fire(Input::InputPreUpSignal{});
  kit.World->Step();
  EXPECT_EQ(cursor.Carried(), nullptr);
  EXPECT_FALSE(board[2].IsDragging());
  ASSERT_EQ(board[2].Group.size(), 1u);
  EXPECT_EQ(board[2].Group[0], &board[3]);
  const Engine::Vec3 dropped = board[2].GetGameObject().Position();
  cursor.SetDirection({-1, 0});
  kit.World->Step(3);
  EXPECT_TRUE(NearVec(board[2].GetGameObject().Position(), dropped)) << "the cursor moves on alone";

  kit.Bus().Fire(Input::GamepadDisconnectSignal{});
  EXPECT_FALSE(cursor.IsActive());
  EXPECT_FALSE(sprite.Enabled());
  const Engine::Vec3 still = object.Position();
  kit.World->Step(3);
  EXPECT_TRUE(NearVec(object.Position(), still)) << "an inactive cursor stays";
}

TEST(GamepadPuzzleCursor, TheCursorStaysOnScreenAndBelowItsTopFifth) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Fake.IsCursorEnabled = true;
  auto& object = kit.Objects().Create("PuzzleCursor");
  auto& cursor = object.Add<GamepadPuzzleCursor>();
  cursor._sensitivity = 5;  // a unit a frame
  cursor.Construct({kit.Bus(), kit.Fake, kit.Camera, kit.World->engine.get(), nullptr});
  cursor.SetDirection({-1, 1});
  kit.World->Step(30);
  // It may stand one step outside for a frame; it never gets further.
  const float right = 1280.0f / 720.0f * 5;
  EXPECT_GE(object.Position().x, -right - 1.0001f);
  EXPECT_LE(object.Position().y, 3 + 1.0001f);
  cursor.SetDirection({0, 0});
  kit.World->Step();
  EXPECT_TRUE(NearVec(object.Position(), {-right, 3, 0}, 1e-3f));
}
