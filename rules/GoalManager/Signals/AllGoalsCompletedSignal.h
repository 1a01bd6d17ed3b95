#pragma once

namespace Game::Managers::GoalManager::Signals {

// The last open goal of the level was met (or the developer win asked for it): the win starts.
struct AllGoalsCompletedSignal {};

}  // namespace Game::Managers::GoalManager::Signals
