#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace Game::UI::LevelButton {

// The pictures of a level stand; each name is the sprite's name in the interface atlas.
enum class StandType : int32_t {
  Question = 0,
  Stand = 1,
  Stand_Light_Puzzle = 2,
  Stand_Light = 3,
  Star1 = 4,
  Star2 = 5,
  Star3 = 6,
  Stand_puzzle = 7,
  Star1_puzzle = 8,
  Star2_puzzle = 9,
  Star3_puzzle = 10,
};

inline constexpr std::array<std::string_view, 11> StandTypeNames{
    "Question", "Stand",        "Stand_Light_Puzzle", "Stand_Light",  "Star1",       "Star2",
    "Star3",    "Stand_puzzle", "Star1_puzzle",       "Star2_puzzle", "Star3_puzzle"};

constexpr std::string_view ToString(StandType type) { return StandTypeNames.at(static_cast<size_t>(type)); }

}  // namespace Game::UI::LevelButton

namespace Game::UI::BonusLevelButton {

// The pictures of a bonus-level stand, named as their sprites.
enum class StandType : int32_t {
  Question = 0,
  BonusStand = 1,
  BonusStar1 = 2,
  BonusStar2 = 3,
  BonusStar3 = 4,
};

inline constexpr std::array<std::string_view, 5> StandTypeNames{"Question", "BonusStand", "BonusStar1", "BonusStar2",
                                                                "BonusStar3"};

constexpr std::string_view ToString(StandType type) { return StandTypeNames.at(static_cast<size_t>(type)); }

}  // namespace Game::UI::BonusLevelButton
