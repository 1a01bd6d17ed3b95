#pragma once

namespace Game::Managers::GoalManager::Signals {

// The pause window's skip button: end the level without stars.
struct AllGoalsSkipSignal {};

}  // namespace Game::Managers::GoalManager::Signals
