#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <random>

#include "platform/sdl/SdlInput.h"

// Whatever the platform sends, every finger the touch manager sees runs through the five phases
// only, in order: Began, then Moved or Stationary frames, then one Ended or Canceled. So the
// manager's "Unknown touch phase" can never be reached from a real device. A press cancelled
// within its own frame begins first and is cancelled in the next frame.
TEST(TouchPhaseGrammar, RandomFingerMouseAndFocusEventsGiveOnlyTheFivePhasesInOrder) {
  Sdl::SdlInput input;
  input.SetGeometry(640, 480, 1280, 960);
  std::mt19937 random(20261226);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Per reported finger index: false while idle, true between its Began and its end.
  std::map<int, bool> open;
  int began = 0, ended = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    input.BeginFrame();
    int events = pick(4);
    for (int e = 0; e < events; ++e) {
      SDL_Event event{};
      int kind = pick(9);
      float x = pick(1000) / 1000.0f, y = pick(1000) / 1000.0f;
      if (kind < 3) {
        event.type = kind == 0 ? SDL_FINGERDOWN : kind == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = pick(3);
        event.tfinger.x = x;
        event.tfinger.y = y;
        input.Handle(event);
      } else if (kind < 6) {
        event.type = kind == 3 ? SDL_MOUSEBUTTONDOWN : kind == 4 ? SDL_MOUSEMOTION : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(x * 640);
        event.button.y = static_cast<int>(y * 480);
        event.motion.x = event.button.x;
        event.motion.y = event.button.y;
        input.Handle(event);
      } else if (kind == 6) {
        input.CancelTouches();  // focus lost, background, pointer left the window
      }
    }
    auto snapshot = input.EndFrame();
    for (const auto& touch : snapshot.Touches) {
      bool& isOpen = open[touch.FingerId];
      switch (touch.Phase) {
        case Engine::TouchPhase::Began:
          ASSERT_FALSE(isOpen) << "finger " << touch.FingerId << " began twice, frame " << frame;
          isOpen = true;
          ++began;
          break;
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary:
          ASSERT_TRUE(isOpen) << "finger " << touch.FingerId << " moved before it began, frame " << frame;
          break;
        case Engine::TouchPhase::Ended:
          ASSERT_TRUE(isOpen) << "finger " << touch.FingerId << " ended before it began, frame " << frame;
          isOpen = false;
          ++ended;
          break;
        case Engine::TouchPhase::Canceled:
          ASSERT_TRUE(isOpen) << "finger " << touch.FingerId << " was cancelled before it began, frame " << frame;
          isOpen = false;
          ++ended;
          break;
        default:
          FAIL() << "a phase outside the five, frame " << frame;
      }
    }
  }
  EXPECT_GT(began, 100);
  EXPECT_GT(ended, 100);
}
