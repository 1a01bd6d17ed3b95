#pragma once

namespace Game::Managers::GoalManager {
class IGoal;
}

namespace Game::Managers::GoalManager::Signals {

// What a goal still misses changed.
struct GoalProgressUpdated {
  IGoal* Goal = nullptr;
};

}  // namespace Game::Managers::GoalManager::Signals
