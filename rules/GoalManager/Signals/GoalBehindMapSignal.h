#pragma once

namespace Game::Managers::GoalManager::Signals {

// A map trigger showed or hid its hidden zones: goal marks and guide arrows look again.
struct GoalBehindMapSignal {};

}  // namespace Game::Managers::GoalManager::Signals
