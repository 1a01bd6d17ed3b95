#pragma once
#include <cstdint>
#include <vector>

#include "kernel/Chest/ChestSetItem.h"

namespace Game::Managers::ChestManager {

// The contents one chest may be drawn from.
struct ChestSet {
  std::vector<ChestSetItem> ChestItems;
  friend bool operator==(const ChestSet&, const ChestSet&) = default;
};

}  // namespace Game::Managers::ChestManager
