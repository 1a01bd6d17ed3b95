#pragma once
#include <cstdint>

#include "kernel/WindowManager/IWindow.h"

namespace Game::UI::Windows {

// The star count the win window shows.
enum class EStar : int32_t { OneStar = 1, TwoStars = 2, ThreeStars = 3 };

// The win window's one argument.
struct WinWindowParams {
  float CompliteTime = 0;  // seconds played
  int32_t LevelScore = 0;
  int32_t Resources = 0;
  int32_t CurrentLevel = 0;  // the finished level, counted from 1
  EStar Star = EStar::OneStar;
  bool Puzzle = false;  // the level's jigsaw piece has been found
};

// The window that closes a won level.
class IWinWindow : public IWindow {
 public:
  // Lets its buttons move on (the win flow allows it once the level is recorded).
  virtual void AllowMovingForward(bool allow) = 0;
};

}  // namespace Game::UI::Windows
