#pragma once
#include <string>

namespace Game::Managers::GoalManager {
class IGoalTarget;
}

namespace Game::Managers::GoalManager::Signals {

// An object entered the state that reports its goal: `String` is the object's goal tag, the name
// event goals wait for.
struct GoalEventSignal {
  std::string String;
  IGoalTarget* GoalTarget = nullptr;
};

}  // namespace Game::Managers::GoalManager::Signals
