#pragma once
#include <cstdint>
#include <string>

namespace Game::Managers::GameManager {

// The values are stored in saves and compared by number: never renumber.
enum class GameState : int32_t {
  Empty = 0,
  Splash = 1,
  InitLoading = 2,
  Menu = 3,
  LevelLoading = 4,
  Map = 5,
  BoosterApplying = 6,
  PreGameplay = 7,
  Gameplay = 8,
  GameOver = 9,
  Victory = 10,
  Comics = 11,
  Cabinet = 12,
  Puzzle = 13,
  Title = 14,
};

// The enumeration name ("Map"); the number for a value outside it.
std::string ToString(GameState state);

}  // namespace Game::Managers::GameManager
