#pragma once
#include <string>
#include <vector>

#include "platform/di/IFactory.h"

namespace Game::Managers::GoalManager {

class IGoal;
class IGoalTarget;

// (event name, icon, count, targets) → an event goal; the installer picks the level or the menu kind.
using GoalEventFactory = DI::IFactory<IGoal, std::string, std::string, int, std::vector<IGoalTarget*>>;

}  // namespace Game::Managers::GoalManager
