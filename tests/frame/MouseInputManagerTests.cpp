/*
 * Feeds made-up mouse frames to the mouse input manager and compares the signals that come out, in
 * order, with an expected list. Frame writes the pointer and button state into the backend, steps
 * the engine so that the phase hook runs InputTick, and returns what the journal collected. State
 * carries over from one frame to the next, so the frames of a test form one continuous gesture.
 */
#include <gtest/gtest.h>

#include "frame/Input/MouseInputManager.h"
#include "kernel/GameManager/GameState.h"
#include "tests/frame/InputTestWorld.h"

using namespace InputTest;
using Game::Managers::GameManager::GameState;
using Game::Managers::InputManager::MouseInputManager;

namespace {

class MouseInputManagerTest : public ::testing::Test, public InputWorldBase {
 protected:
  // The journal member is already listening when this body runs. The change to Gameplay is needed
  // because the manager gives no signals outside Gameplay and Puzzle.
  MouseInputManagerTest() {
    manager = std::make_unique<MouseInputManager>(*engine, Bus(), settings, *mainCamera, Picks, nullptr);
    manager->Initialize();
    hook = engine->AddPhaseHook(Engine::FramePhase::InputServices, [this] { manager->InputTick(); });
    ChangeState(GameState::PreGameplay, GameState::Gameplay);
  }
  ~MouseInputManagerTest() override {
    hook.Unsubscribe();
    manager->Dispose();
  }
  enum class Button { Up, Down, Held, Released };
  // A press frame reports the button as both down and held; the frames after it report held alone.
  // The returned entries belong to this frame, not to earlier ones.
  Entries Frame(Vec2 at, Button button = Button::Up) {
    auto& next = Backend->Next();
    next.MousePresent = true;
    next.MousePosition = ScreenOf(at);
    next.MouseDown = button == Button::Down;
    next.MouseHeld = button == Button::Held || button == Button::Down;
    next.MouseUp = button == Button::Released;
    Step();
    return journal.Take();
  }

  Game::Managers::InputManager::InputManagerSettings settings;
  std::unique_ptr<MouseInputManager> manager;
  Engine::Subscription hook;
  SignalJournal journal{Bus()};
};

}  // namespace

TEST_F(MouseInputManagerTest, HoverGivesOverAndOutAsThePointerCrossesObjects) {
  Thing<TestBuilding>("house", {0, 0, 0});
  Thing<TestBuilding>("mill", {3, 0, 0});
  EXPECT_EQ(Frame({0, 0}), (Entries{"Over:house"}));
  EXPECT_EQ(Frame({0.2f, 0}), (Entries{}));
  EXPECT_EQ(Frame({3, 0}), (Entries{"Out:house", "Over:mill"}));
  EXPECT_EQ(Frame({6, 0}), (Entries{"Out:mill"}));
}

TEST_F(MouseInputManagerTest, ClickOnAHoveredBuildingIsATap) {
  Thing<TestBuilding>("house", {0, 0, 0});
  Frame({0, 0});
  EXPECT_EQ(Frame({0, 0}, Button::Down), (Entries{"PreDown:house"}));
  EXPECT_TRUE(manager->IsPointerDown());
  EXPECT_EQ(Frame({0, 0}, Button::Held), (Entries{"PreMoved:house"}));
  EXPECT_FALSE(manager->IsPointerDown());
  // Down is kept back until the release shows that the press was a tap, so Down and Up arrive
  // together.
  EXPECT_EQ(Frame({0, 0}, Button::Released), (Entries{"PreUp:house", "Down:house", "Up:house"}));
}

TEST_F(MouseInputManagerTest, PressingAWorkerHoldsItUntilTheRelease) {
  Thing<TestWorker>("worker", {0, 0, 0});
  Thing<TestBuilding>("house", {3, 0, 0});
  EXPECT_EQ(Frame({0, 0}), (Entries{}));  // hover leaves workers alone
  EXPECT_EQ(Frame({0, 0}, Button::Down), (Entries{"Over:worker", "PreDown:worker"}));
  EXPECT_TRUE(manager->IsWorkerHeld());
  // The pointer is now over the house, yet no Over:house comes: the held worker keeps the signals
  // until the release.
  EXPECT_EQ(Frame({3, 0}, Button::Held), (Entries{"PreMoved:worker", "Moved:worker"}));
  EXPECT_EQ(Frame({3, 0}, Button::Released), (Entries{"PreUp:worker", "Out:worker"}));
  EXPECT_FALSE(manager->IsWorkerHeld());
  EXPECT_EQ(manager->ActiveObject(), nullptr);
}

TEST_F(MouseInputManagerTest, RunsOnlyInGameplayAndPuzzle) {
  Thing<TestBuilding>("house", {0, 0, 0});
  ChangeState(GameState::Gameplay, GameState::Map);
  EXPECT_EQ(Frame({0, 0}), (Entries{}));
  ChangeState(GameState::Map, GameState::Puzzle);
  // The pointer has not moved since the Map frame, so Over here shows that the ignored frame left
  // no hover behind.
  EXPECT_EQ(Frame({0, 0}), (Entries{"Over:house"}));
}

TEST_F(MouseInputManagerTest, WithoutACameraNothingIsPicked) {
  Thing<TestBuilding>("house", {0, 0, 0});
  World().Destroy(*World().FindByName("WorldCamera"));
  // This step lets the destruction take effect before the pointer is tried.
  Step();
  EXPECT_EQ(Frame({0, 0}), (Entries{}));
  EXPECT_EQ(manager->GetPointerPosition(), Game::Managers::InputManager::IInputManager::NoPointer);
}
