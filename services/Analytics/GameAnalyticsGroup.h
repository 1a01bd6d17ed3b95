#pragma once
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Analytics {

// The fan-out to the analytics services; none is bound yet, so every call goes nowhere.
class GameAnalyticsGroup final : public IGameAnalyticsGroup {
 public:
  void LevelStart(int) override {}
  void PreviousLevelStart(int) override {}
};

}  // namespace Game::Analytics
