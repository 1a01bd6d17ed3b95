#pragma once
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Analytics {

// The fan-out to the analytics services; none is bound yet, so every call goes nowhere.
class GameAnalyticsGroup final : public IGameAnalyticsGroup {
 public:
  void LevelStart(int) override {}
  void LevelWon(int, int, int, int, int) override {}
  void LevelLosed(int, int) override {}
  void PreviousLevelStart(int) override {}
  void PreviousLevelWon(int, bool, int, int, int) override {}
  void PreviousLevelLosed(int, int) override {}
};

}  // namespace Game::Analytics
