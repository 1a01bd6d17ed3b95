#pragma once

namespace Game::Managers::GoalManager {
class IGoal;
}

namespace Game::Managers::GoalManager::Signals {

// A goal of the level was made.
struct GoalCreatedSignal {
  IGoal* Goal = nullptr;
};

}  // namespace Game::Managers::GoalManager::Signals
