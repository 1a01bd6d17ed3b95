/*
 * Queues SDL events through the fixture, steps the engine and checks the input snapshot of that
 * frame. Mouse and fingers share one list of touches, each with a small index and a phase. Events
 * pushed before the same Step belong to one frame, so where a test puts its steps decides which
 * phases it sees. Positions turn from SDL's top-down rows to y running up: with 480 rows, row r
 * becomes 479 - r.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/sdl/SdlFixture.h"

using Engine::TouchPhase;
using Engine::Vec2;

namespace {
// Keeps the order of the snapshot's list, so comparing the result also checks that touches come in
// index order.
std::vector<std::pair<int, TouchPhase>> Phases(const Engine::InputSnapshot& input) {
  std::vector<std::pair<int, TouchPhase>> out;
  for (auto& t : input.Touches) out.emplace_back(t.FingerId, t.Phase);
  return out;
}
using P = std::vector<std::pair<int, TouchPhase>>;
}  // namespace

TEST(SdlInput, TheLeftMouseButtonIsFingerZeroWithItsPhasesAndYUp) {
  SdlFixture f;
  EXPECT_EQ(f.engine->Screen(), (Engine::ScreenSize{640, 480}));
  f.MouseButton(true, 100, 20);
  f.Step();
  ASSERT_EQ(f.Input().Touches.size(), 1u);
  EXPECT_EQ(f.Input().Touches[0].Phase, TouchPhase::Began);
  EXPECT_EQ(f.Input().Touches[0].Position, (Vec2{100, 459}));  // 20 from the top of 480 rows
  EXPECT_TRUE(f.Input().MouseDown && f.Input().MouseHeld && f.Input().AnyPressed);
  EXPECT_EQ(f.Input().MousePosition, (Vec2{100, 459}));

  // With no new event a held touch turns Stationary, and the flags for the press itself, MouseDown
  // and AnyPressed, are gone after their one frame.
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Stationary}}));
  EXPECT_FALSE(f.Input().MouseDown || f.Input().AnyPressed);
  EXPECT_TRUE(f.Input().MouseHeld);

  f.MouseMove(110, 30);
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Moved}}));
  // Going from row 20 to row 30 is 459 to 449 with y up, hence -10.
  EXPECT_EQ(f.Input().Touches[0].DeltaPosition, (Vec2{10, -10}));

  f.MouseButton(false, 110, 30);
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Ended}}));
  EXPECT_TRUE(f.Input().MouseUp);
  EXPECT_FALSE(f.Input().MouseHeld);
  f.Step();
  EXPECT_TRUE(f.Input().Touches.empty());
}

TEST(SdlInput, PressAndReleaseInOneFrameGiveBeganThenEndedNextFrame) {
  SdlFixture f;
  f.MouseButton(true, 50, 50);
  // Both events arrive before one step. The release is held back a frame so that Began and Ended
  // are each seen, and its position, x 60, comes with Ended.
  f.MouseButton(false, 60, 50);
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Began}}));
  EXPECT_TRUE(f.Input().AnyPressed);
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Ended}}));
  EXPECT_EQ(f.Input().Touches[0].Position, (Vec2{60, 429}));
  f.Step();
  EXPECT_TRUE(f.Input().Touches.empty());

  // Same for a finger.
  f.Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
  f.Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
  f.Step();
  // SDL's finger id 3 does not show here: the finger gets index 0, free again since the mouse
  // touch ended.
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Began}}));
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Ended}}));
}

TEST(SdlInput, FingersTakeTheSmallestFreeIndexAndAreListedInIndexOrder) {
  SdlFixture f;
  f.Finger(SDL_FINGERDOWN, 100, 0.25f, 0.25f);
  f.Finger(SDL_FINGERDOWN, 200, 0.75f, 0.75f);
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Began}, {1, TouchPhase::Began}}));
  // 0.25 × 640 = 160 across; 0.25 × 480 = 120 down, and 479 - 120 = 359.
  EXPECT_EQ(f.Input().Touches[0].Position, (Vec2{160, 359}));

  f.Finger(SDL_FINGERUP, 100, 0.25f, 0.25f);
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}));
  // Index 0 is free once its Ended frame has been shown, so the new finger reuses it while finger
  // 200 keeps index 1.
  f.Finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f);
  f.Finger(SDL_FINGERMOTION, 200, 0.8f, 0.75f);
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Began}, {1, TouchPhase::Moved}}));

  // The mouse takes the next free index when fingers hold the first ones.
  f.MouseButton(true, 10, 10);
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Stationary}, {1, TouchPhase::Stationary}, {2, TouchPhase::Began}}));
}

TEST(SdlInput, FocusLossCancelsTouches) {
  SdlFixture f;
  f.Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  f.MouseButton(true, 10, 10);
  f.Step();
  f.Window(SDL_WINDOWEVENT_FOCUS_LOST);
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Canceled}, {1, TouchPhase::Canceled}}));
  f.MouseButton(false, 10, 10);  // the release of a cancelled touch is no touch
  f.Step();
  EXPECT_TRUE(f.Input().Touches.empty());
}

TEST(SdlInput, APressCancelledInItsOwnFrameBeginsFirstAndIsCancelledNext) {
  SdlFixture f;
  f.MouseButton(true, 10, 10);
  // The cancel waits a frame, as a quick release does, so the touch is not first seen as Canceled.
  f.Window(SDL_WINDOWEVENT_FOCUS_LOST);
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Began}}));
  f.Step();
  EXPECT_EQ(Phases(f.Input()), (P{{0, TouchPhase::Canceled}}));
  f.Step();
  EXPECT_TRUE(f.Input().Touches.empty());
}

TEST(SdlInput, KeysAndTextInput) {
  SdlFixture f;
  f.Key(true, SDLK_F11);
  f.Step();
  EXPECT_TRUE(f.Input().KeyDown(SDLK_F11));
  EXPECT_TRUE(f.Input().KeyHeld(SDLK_F11));
  EXPECT_TRUE(f.Input().AnyPressed);
  f.Key(true, SDLK_F11, true);  // auto-repeat is no new press
  f.Step();
  EXPECT_FALSE(f.Input().KeyDown(SDLK_F11));
  EXPECT_TRUE(f.Input().KeyHeld(SDLK_F11));
  EXPECT_FALSE(f.Input().AnyPressed);
  f.Key(false, SDLK_F11);
  f.Step();
  EXPECT_EQ(f.Input().KeysUp, (std::vector<int32_t>{SDLK_F11}));
  EXPECT_FALSE(f.Input().KeyHeld(SDLK_F11));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // UTF-8 for h and é: three bytes and a terminator, well inside the event's fixed text array.
  std::strcpy(text.text.text, "h\xC3\xA9");
  f.Push(text);
  f.MouseButton(true, 5, 5, SDL_BUTTON_RIGHT);  // any button counts as a press, only the left one touches
  f.Step();
  EXPECT_EQ(f.Input().TextInput, "h\xC3\xA9");
  EXPECT_TRUE(f.Input().AnyPressed);
  EXPECT_TRUE(f.Input().Touches.empty());
}

TEST(SdlInput, WindowAndAppEventsReachTheEngine) {
  SdlFixture f;
  std::vector<bool> pauses;
  Engine::Subscription listener = f.engine->AddApplicationPauseListener([&](bool p) { pauses.push_back(p); });
  f.Window(SDL_WINDOWEVENT_MINIMIZED);
  SDL_Event background{};
  background.type = SDL_APP_DIDENTERBACKGROUND;
  f.Push(background);  // already paused: told once
  f.Step();
  // Restoring the window is enough to end the pause, though two events had asked for it: pauses
  // are not counted.
  f.Window(SDL_WINDOWEVENT_RESTORED);
  f.Step();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

  // A real resize instead of a pushed event; the engine has the new size after the next step.
  SDL_SetWindowSize(f.Backend->Window(), 800, 600);
  f.Step();
  EXPECT_EQ(f.engine->Screen(), (Engine::ScreenSize{800, 600}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  f.Push(quit);
  f.Step();
  EXPECT_TRUE(f.engine->IsQuitRequested());
}
