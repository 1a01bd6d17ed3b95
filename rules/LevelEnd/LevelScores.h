#pragma once
#include <cstdint>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"

namespace Game::Managers::LevelEnd {

// The first two levels score the same whatever the time and the stock: 120 and 132.
bool HasFixedScore(int32_t level);
int32_t GetFixedScore(int32_t level);
// The stock's bonus of a won level: 2 per unit of every type but Time and SpellPoint.
int32_t GetResourceBonus(const std::vector<Entities::ResourceStack>& stock);

}  // namespace Game::Managers::LevelEnd
