#pragma once
#include <cstdint>

namespace Game::Managers::ChestManager {

enum class ChestSetItemType : int32_t { Coin = 0, Hammer = 1, SpeedBooster = 2, ResourceBooster = 3, LifeRestore = 4 };

// One item a chest set may give; one item of a set is drawn per chest, by weight.
struct ChestSetItem {
  ChestSetItemType ItemType = ChestSetItemType::Coin;
  int32_t Count = 1;
  int32_t Weight = 1;
  // The chest windows show no number for a full refill of lives.
  bool HideCount() const { return ItemType == ChestSetItemType::LifeRestore; }
  friend bool operator==(const ChestSetItem&, const ChestSetItem&) = default;
};

}  // namespace Game::Managers::ChestManager
