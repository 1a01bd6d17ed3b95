#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "map/Puzzle/JigsawFullImage.h"
#include "map/Puzzle/JigsawPart.h"
#include "map/Puzzle/JigsawPartSlot.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "tests/windows/PackagedMenuKit.h"

namespace PuzzleTest {

using Game::Entities::Puzzle::JigsawFullImage;
using Game::Entities::Puzzle::JigsawPart;
using Game::Entities::Puzzle::JigsawPartSlot;

// The jigsaw records as a test sets them: the levels whose piece was found, the chapters completed.
class FakePuzzles final : public Game::Managers::PuzzleManager::PuzzleManager {
 public:
  std::set<int> Pieces;
  std::set<int> CompletedChapters;
  bool IsLevelGetPuzzlePart(const std::string&, int level) const override { return Pieces.count(level) > 0; }
  bool CheckPuzzleCollectedOnLevel(const std::string&, int level) const override { return Pieces.count(level) > 0; }
  bool IsPuzzleCompleted(const std::string&, int chapter) const override { return CompletedChapters.count(chapter) > 0; }
};

// A pointer the test moves: its world point, or none.
struct MovablePointer final : Game::Managers::InputManager::IInputManager {
  Engine::Vec3 Position = NoPointer;
  bool IsPointerDown() const override { return Position.x != NoPointer.x; }
  Engine::Vec3 GetPointerPosition() const override { return Position; }
  bool IsObjectAllowed(const Engine::GameObject*) const override { return true; }
  bool IsPointerOverUI() const override { return false; }
  void SetFilters(std::vector<Engine::Handle<Engine::GameObject>>) override {}
};

// The game states asked for, without leaving the screen.
struct RecordingGameManager final : Game::Managers::GameManager::IGameManager {
  std::vector<Game::Managers::GameManager::GameState> Changes;
  int Restarts = 0;
  Game::Managers::GameManager::GameState GetCurrentState() const override {
    return Game::Managers::GameManager::GameState::Puzzle;
  }
  void ChangeState(Game::Managers::GameManager::GameState state) override { Changes.push_back(state); }
  void RestartCurrentState() override { ++Restarts; }
};

// The packaged game booted to its menu (fresh profile) with a hand-made board beside it: a camera of
// its own (orthographic size 5 at the origin, so the 1280×720 screen spans x ±8.89 and y ±5) and a
// chapter's fifteen pieces, 1.5 units square, five across and three down in the finished picture,
// each with a marker for every grid neighbour.
struct BoardKit {
  static constexpr float Unit = 1.5f;
  static constexpr int Columns = 5;

  WindowsTest::PackagedMenuKit Game;
  FrameTest::FrameTestWorld* World = Game.World.get();
  FakePuzzles Fake;
  MovablePointer Pointer;
  Render::Camera* Camera = nullptr;
  Engine::GameObject* Board = nullptr;
  std::string Name;
  std::vector<Game::Managers::AudioManager::EUIAudioClip> Sounds;
  std::vector<DI::Subscription> Listening;

  BoardKit() {
    if (!Game.Ready()) return;
    Name = Saves().GetActiveStorageReference()->DisplayName;
    auto& eye = Objects().Create("PuzzleTestCamera");
    eye.SetPosition({0, 0, -10});
    Camera = &eye.Add<Render::Camera>();
    Camera->SetOrthographicSize(5);
    Listening.push_back(Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { Sounds.push_back(s.AudioClip); }));
  }
  bool Ready() const { return Game.Ready(); }

  Game::Managers::SaveManager::ISaveManager& Saves() { return World->Resolve<Game::Managers::SaveManager::ISaveManager>(); }
  Game::Managers::SaveManager::ISaveStorage& Storage() { return *Saves().GetActiveStorage(); }
  const Game::Managers::GameManager::GameSettings& Settings() {
    return World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>().GetGameSettings();
  }
  Game::Managers::PuzzleManager::PuzzleManager& Records() {
    return World->Resolve<Game::Managers::PuzzleManager::PuzzleManager>();
  }
  DI::SignalBus& Bus() { return World->Bus(); }
  Engine::World& Objects() { return World->engine->GetWorld(); }

  // Where piece i belongs in the finished picture (centred on the origin).
  static Engine::Vec3 Home(int i) {
    const int row = i / Columns, column = i % Columns;
    return {(column - 2) * Unit, (1 - row) * Unit, 0};
  }
  static std::string PieceName(int chapter, int i) { return std::to_string(chapter) + "_" + std::to_string(i); }

  struct BoardParts {
    std::vector<JigsawPart*> Pieces;  // by index; the object of a piece off the board is inactive
    JigsawFullImage* Picture = nullptr;
    JigsawPart& operator[](int i) const { return *Pieces[i]; }
  };

  // A board of the chapter's pieces, piece i first at `at[i]` (default: Scattered(i)), built as a scene
  // builds it and then handed its collaborators, with
  // the test's records or the game's own.
  BoardParts MakeBoard(int chapter, std::vector<Engine::Vec3> at = {},
                       Game::Managers::PuzzleManager::PuzzleManager* records = nullptr) {
    BoardParts board;
    Board = &Objects().Create("Board");
    auto& picture = Objects().Create(std::to_string(chapter) + "_Picture", Board);
    picture.Add<Render::SpriteRenderer>();
    board.Picture = &picture.Add<JigsawFullImage>();
    std::vector<Engine::GameObject*> objects;
    for (int i = 0; i < 15; ++i) {
      auto& object = Objects().Create(PieceName(chapter, i), Board);
      object.SetPosition(i < static_cast<int>(at.size()) ? at[i] : Scattered(i));
      object.Add<Render::SpriteRenderer>();
      object.Add<Physics2D::BoxCollider2D>().SetSize({Unit, Unit});
      auto& piece = object.Add<JigsawPart>();
      piece.DefaultPosition = Home(i);
      board.Pieces.push_back(&piece);
      objects.push_back(&object);
    }
    for (int i = 0; i < 15; ++i) {
      const int row = i / Columns, column = i % Columns;
      const struct {
        int dc, dr;
      } sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (auto side : sides) {
        const int c = column + side.dc, r = row + side.dr;
        if (c < 0 || c >= Columns || r < 0 || r >= 3) continue;
        auto& marker = Objects().Create("Slot", objects[i]);
        marker.SetLocalPosition({side.dc * Unit, -side.dr * Unit, 0});
        marker.Add<JigsawPartSlot>().slotObject = objects[r * Columns + c];
      }
    }
    Game::Managers::PuzzleManager::PuzzleManager& used = records ? *records : Fake;
    board.Picture->Construct(Saves(), used);
    for (JigsawPart* piece : board.Pieces) piece->Construct(Collaborators(used));
    return board;
  }

  JigsawPart::Collaborators Collaborators(Game::Managers::PuzzleManager::PuzzleManager& records) {
    return {nullptr, nullptr, Saves(), Bus(), Pointer, records, Settings(), Camera, World->engine.get()};
  }

  // A place for piece i far enough from every other piece that no marker is near its neighbour.
  static Engine::Vec3 Scattered(int i) {
    const int k = i * 7 % 15;
    return {-7.0f + (k % 5) * 3.5f, -3.5f + (k / 5) * 3.0f, -9.0f + i * 0.05f};
  }

  // Every piece of the chapter found (test records).
  void FindAll(int chapter) {
    for (int i = 0; i < 15; ++i) Fake.Pieces.insert(chapter * 15 + i);
  }

  // A finger pressed on the piece's object, moved to `to` over `frames` frames and lifted.
  void Drag(JigsawPart& piece, Engine::Vec3 from, Engine::Vec3 to, int frames = 4) {
    Pointer.Position = from;
    Bus().Fire(Game::Managers::InputManager::Signals::InputPreDownSignal{&piece.GetGameObject(), {from.x, from.y}});
    World->Step();
    for (int f = 1; f <= frames; ++f) {
      Pointer.Position = from + (to - from) * (static_cast<float>(f) / frames);
      World->Step();
    }
    Bus().Fire(Game::Managers::InputManager::Signals::InputPreUpSignal{&piece.GetGameObject()});
    World->Step();
    Pointer.Position = MovablePointer::NoPointer;
  }
};

inline ::testing::AssertionResult NearVec(Engine::Vec3 seen, Engine::Vec3 expected, float tolerance = 1e-4f) {
  if (std::abs(seen.x - expected.x) <= tolerance && std::abs(seen.y - expected.y) <= tolerance &&
      std::abs(seen.z - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << seen.x << ", " << seen.y << ", " << seen.z << "), expected (" << expected.x
                                       << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace PuzzleTest
