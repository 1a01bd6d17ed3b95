#pragma once

namespace Game::Analytics {

// The one analytics interface game code calls; it forwards each call to every analytics service.
// Level numbers are counted from 1.
class IGameAnalyticsGroup {
 public:
  virtual ~IGameAnalyticsGroup() = default;
  virtual void LevelStart(int levelNumber) = 0;
  // `star`: the stars won, 1 to 3; the three times in whole seconds: the rest time, the rest time
  // with the remaining stock valued in time, and the rest time above the gold threshold.
  virtual void LevelWon(int levelNumber, int star, int timeLeft, int timeLeftWithReward, int timeToLoseStar) = 0;
  // `progress`: how close the player came to finishing the level, 0 to 99.
  virtual void LevelLosed(int levelNumber, int progress) = 0;
  virtual void PreviousLevelStart(int levelNumber) = 0;
  // As LevelWon; `star` is whether the gold time was kept.
  virtual void PreviousLevelWon(int levelNumber, bool star, int timeLeft, int timeLeftWithReward,
                                int timeToLoseStar) = 0;
  virtual void PreviousLevelLosed(int levelNumber, int progress) = 0;
};

}  // namespace Game::Analytics
