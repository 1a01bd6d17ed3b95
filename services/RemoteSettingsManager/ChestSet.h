#pragma once
#include <cstdint>
#include <vector>

namespace Game::Managers::ChestManager {

enum class ChestSetItemType : int32_t { Coin = 0, Hammer = 1, SpeedBooster = 2, ResourceBooster = 3, LifeRestore = 4 };

struct ChestSetItem {
  ChestSetItemType ItemType = ChestSetItemType::Coin;
  int32_t Count = 0;
  int32_t Weight = 0;
  friend bool operator==(const ChestSetItem&, const ChestSetItem&) = default;
};

// The contents one chest may be drawn from.
struct ChestSet {
  std::vector<ChestSetItem> ChestItems;
  friend bool operator==(const ChestSet&, const ChestSet&) = default;
};

}  // namespace Game::Managers::ChestManager
