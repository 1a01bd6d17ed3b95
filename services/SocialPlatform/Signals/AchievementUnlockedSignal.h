#pragma once
#include <string>

namespace Game::Managers::SocialPlatform::Signals {

// An achievement was completed.
struct AchievementUnlockedSignal {
  std::string Event;
};

}  // namespace Game::Managers::SocialPlatform::Signals
