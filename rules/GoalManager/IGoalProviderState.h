#pragma once

namespace Game::Managers::GoalManager {

// An object state that reports the object's goal tag (GoalEventSignal) when it is entered. An
// object with such a state among its states is one the periodic goal highlight points at.
class IGoalProviderState {
 public:
  virtual ~IGoalProviderState() = default;
};

}  // namespace Game::Managers::GoalManager
