/*
 * Computes the parts of a level's score that don't depend on time, with sums that stop at the
 * integer limit and do not wrap.
 */
#include "rules/LevelEnd/LevelScores.h"

#include <stdexcept>

#include "kernel/Helpers/SaturatingCount.h"

namespace Game::Managers::LevelEnd {

using Entities::Enums::EResourceType;

bool HasFixedScore(int32_t level) { return level == 0 || level == 1; }

// Call only after HasFixedScore has returned true; any other level throws.
int32_t GetFixedScore(int32_t level) {
  if (level == 0) return 120;
  if (level == 1) return 132;
  throw std::logic_error("Code should not be reached");
}

int32_t GetResourceBonus(const std::vector<Entities::ResourceStack>& stock) {
  int32_t sum = 0;
  for (const auto& stack : stock)
    if (stack.ResourceType != EResourceType::Time && stack.ResourceType != EResourceType::SpellPoint)
      sum = Helpers::SaturatingAdd(sum, stack.ResourceCount);
  // Stacks of 5 and 7 units plus 30 of Time give a sum of 12 and a bonus of 24; an empty stock
  // gives 0.
  return Helpers::SaturatingMul(2, sum);
}

}  // namespace Game::Managers::LevelEnd
