#pragma once
#include <cstdint>

#include "kernel/WindowManager/IWindow.h"

namespace Game::UI::Windows {

// The fail window's one argument.
struct FailWindowParams {
  float CompliteTime = 0;
  int32_t LevelScore = 0;
  int32_t Resources = 0;
  int32_t CurrentLevel = 0;  // counted from 1
  bool Puzzle = false;
};

// The window that closes a level lost on time.
class IFailWindow : public IWindow {};

}  // namespace Game::UI::Windows
