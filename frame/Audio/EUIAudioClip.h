#pragma once
#include <cstdint>
#include <string>

namespace Game::Managers::AudioManager {

// AudioUIHandler::EUIAudioClip: each value names the clip "Other/" followed by the value's name.
enum class EUIAudioClip : int32_t {
  BonusClick = 0,
  BonusCancel = 1,
  ButtonClick = 2,
  TutorialOpen = 3,
  GoalFlying = 4,
  GoalInCenter = 5,
  GoalCompleted = 6,
  PreVictory = 7,
  VictoryFlyGem = 8,
  VictoryFlyStar = 9,
  VictoryCollectStar = 10,
  VictoryCollectGem = 11,
  LoseHeart = 12,
  ChestAviable = 13,
  ChestOpen = 14,
  ChestAwardFlying = 15,
  MenuGemFlying = 16,
};

constexpr int32_t EUIAudioClipCount = 17;

// The value's name ("ButtonClick"); throws for a value outside the enumeration.
std::string ToString(EUIAudioClip clip);

}  // namespace Game::Managers::AudioManager
