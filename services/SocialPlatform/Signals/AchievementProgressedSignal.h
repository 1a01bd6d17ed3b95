#pragma once
#include <cstdint>
#include <string>

namespace Game::Managers::SocialPlatform::Signals {

// Progress towards an achievement: `Count` more of `Event` (an achievement id) happened.
struct AchievementProgressedSignal {
  std::string Event;
  int32_t Count = 1;
  friend bool operator==(const AchievementProgressedSignal&, const AchievementProgressedSignal&) = default;
};

}  // namespace Game::Managers::SocialPlatform::Signals
