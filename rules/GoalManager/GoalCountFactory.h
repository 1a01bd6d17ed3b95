#pragma once
#include <string>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/IFactory.h"

namespace Game::Managers::GoalManager {

class IGoal;
class IGoalTarget;

// (targets, amount, resource type, icon) → a count goal; the installer picks the level or the menu kind.
using GoalCountFactory =
    DI::IFactory<IGoal, std::vector<IGoalTarget*>, int, Entities::Enums::EResourceType, std::string>;

}  // namespace Game::Managers::GoalManager
