#pragma once

namespace Game::Managers::GoalManager::Signals {

// Highlight the level's goals (the tutorial asks for it).
struct HighlightGoalsSignal {};

}  // namespace Game::Managers::GoalManager::Signals
