#pragma once
#include <variant>
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/Interfaces/ResourceStack.h"

namespace Game::Managers::BoosterManager {

// One argument of a booster: Acceleration comes with its factor (1 when it ends), StartPack with
// resource stacks, UpgradeBuildings with none.
using BoosterArgument = std::variant<float, Entities::ResourceStack>;

// An object or a building that takes boosters (and the spells that work like them).
class IBoosterProvider {
 public:
  virtual ~IBoosterProvider() = default;
  virtual void AppliedBooster(BoosterType boosterType, const std::vector<BoosterArgument>& args) = 0;
};

}  // namespace Game::Managers::BoosterManager
