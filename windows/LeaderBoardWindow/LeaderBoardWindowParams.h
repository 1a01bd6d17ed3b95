#pragma once
#include <cstdint>

namespace Game::UI::Windows::LeaderBoardWindow {

// The leaderboard's optional argument: the page to open (0 the general rating, p the level p - 1).
struct LeaderBoardWindowParams {
  int32_t Level = 0;
};

}  // namespace Game::UI::Windows::LeaderBoardWindow
