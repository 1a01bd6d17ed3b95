#pragma once
#include <string>
#include <vector>

#include "platform/di/IFactory.h"

namespace Game::Managers::GoalManager {

class IGoal;
class IGoalTarget;

// (targets, icon) → a task goal; the installer picks the level or the menu kind.
using GoalTaskFactory = DI::IFactory<IGoal, std::vector<IGoalTarget*>, std::string>;

}  // namespace Game::Managers::GoalManager
