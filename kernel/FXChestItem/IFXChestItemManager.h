#pragma once
#include <functional>
#include <vector>

#include "kernel/Chest/ChestSetItem.h"
#include "platform/core/Math.h"

namespace Game::FX {

// The items of an opened chest popping out, flying to the chest window's reward slots and wobbling
// there until the window takes them away.
class IFXChestItemManager {
 public:
  virtual ~IFXChestItemManager() = default;
  // `position`: the chest's; `slotPositions`: the window's reward slots (three); `callback` runs when
  // every item is out.
  virtual void SpawnItem(Engine::Vec3 position, const std::vector<Managers::ChestManager::ChestSetItem>& chestItems,
                         const std::vector<Engine::Vec3>& slotPositions, std::function<void()> callback) = 0;
  // Removes every shown item.
  virtual void Reset() = 0;
};

}  // namespace Game::FX
