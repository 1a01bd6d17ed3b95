#pragma once

namespace Game::Managers::GameManager::Signals {

// Highlight the level's goals (the tutorial asks for it).
struct HighlightGoalsSignal {};

}  // namespace Game::Managers::GameManager::Signals
