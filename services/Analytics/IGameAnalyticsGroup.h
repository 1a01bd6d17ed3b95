#pragma once

namespace Game::Analytics {

// The one analytics interface game code calls; it forwards each call to every analytics service.
// Level numbers are counted from 1.
class IGameAnalyticsGroup {
 public:
  virtual ~IGameAnalyticsGroup() = default;
  virtual void LevelStart(int levelNumber) = 0;
  virtual void PreviousLevelStart(int levelNumber) = 0;
};

}  // namespace Game::Analytics
