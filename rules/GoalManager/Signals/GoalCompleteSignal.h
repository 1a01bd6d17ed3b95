#pragma once

namespace Game::Managers::GoalManager {
class IGoal;
}

namespace Game::Managers::GoalManager::Signals {

// A goal of the level was met (again, when it had been lost meanwhile).
struct GoalCompleteSignal {
  IGoal* Goal = nullptr;
};

}  // namespace Game::Managers::GoalManager::Signals
