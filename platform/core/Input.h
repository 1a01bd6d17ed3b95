#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

// Exactly the five touch phases; platform events map onto these and nothing else.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int FingerId = 0;
  TouchPhase Phase = TouchPhase::Began;
  Vec2 Position;  // screen pixels, origin bottom-left, y up
  Vec2 DeltaPosition;
  // The desktop mouse's button, reported as a touch; its hovering is read from the snapshot's mouse.
  bool FromMouse = false;
};

enum class MouseButtonState : int32_t { Up = 0, Down = 1, Held = 2, Released = 3 };

// One frame of input, immutable within the frame.
struct InputSnapshot {
  std::vector<Touch> Touches;
  bool MousePresent = false;
  Vec2 MousePosition;
  bool MouseDown = false;      // pressed this frame
  bool MouseHeld = false;
  bool MouseUp = false;        // released this frame
  std::vector<int32_t> KeysDown;  // key codes pressed this frame
  std::vector<int32_t> KeysHeld;
  std::vector<int32_t> KeysUp;
  std::string TextInput;
  // Any key, button or touch pressed in this frame.
  bool AnyPressed = false;

  bool KeyDown(int32_t key) const;
  bool KeyHeld(int32_t key) const;
};

}  // namespace Engine
