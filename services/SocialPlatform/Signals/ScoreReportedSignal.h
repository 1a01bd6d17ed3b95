#pragma once
#include <cstdint>
#include <string>

namespace Game::Managers::SocialPlatform::Signals {

// A score for a leaderboard (`String` is the leaderboard id). Nothing sends one yet.
struct ScoreReportedSignal {
  std::string String;
  int64_t Count = 0;
};

}  // namespace Game::Managers::SocialPlatform::Signals
