/*
 * Turns an interface-sound value into its name. AudioUIHandler builds the clip's path from the
 * result, so these strings must match the resource names letter for letter, odd spellings
 * included.
 */
#include "frame/Audio/EUIAudioClip.h"

#include <stdexcept>

namespace Game::Managers::AudioManager {

std::string ToString(EUIAudioClip clip) {
  switch (clip) {
    case EUIAudioClip::BonusClick: return "BonusClick";
    case EUIAudioClip::BonusCancel: return "BonusCancel";
    case EUIAudioClip::ButtonClick: return "ButtonClick";
    case EUIAudioClip::TutorialOpen: return "TutorialOpen";
    case EUIAudioClip::GoalFlying: return "GoalFlying";
    case EUIAudioClip::GoalInCenter: return "GoalInCenter";
    case EUIAudioClip::GoalCompleted: return "GoalCompleted";
    case EUIAudioClip::PreVictory: return "PreVictory";
    case EUIAudioClip::VictoryFlyGem: return "VictoryFlyGem";
    case EUIAudioClip::VictoryFlyStar: return "VictoryFlyStar";
    case EUIAudioClip::VictoryCollectStar: return "VictoryCollectStar";
    case EUIAudioClip::VictoryCollectGem: return "VictoryCollectGem";
    case EUIAudioClip::LoseHeart: return "LoseHeart";
    case EUIAudioClip::ChestAviable: return "ChestAviable";
    case EUIAudioClip::ChestOpen: return "ChestOpen";
    case EUIAudioClip::ChestAwardFlying: return "ChestAwardFlying";
    case EUIAudioClip::MenuGemFlying: return "MenuGemFlying";
  }
  // Reached only by a number cast to the enum that has no case above. AudioUIHandler casts 0 to
  // 16, which all have one; with EUIAudioClipCount at 18 and no new case, the cast of 17 would
  // throw in its constructor.
  throw std::logic_error("Code should not be reached");
}

}  // namespace Game::Managers::AudioManager
