#pragma once
#include <functional>

#include "kernel/BonusManager/BonusType.h"
#include "platform/core/Math.h"

namespace Game::FX {

// Bonus icons flying to the level's bonus bar and coins flying to the menus' coin counter, over the
// windows. The callers grant what they drop in `callback`, once per landed icon.
class IFXDroppableItemManager {
 public:
  virtual ~IFXDroppableItemManager() = default;
  virtual void DropBonus(Engine::Vec3 position, Managers::BonusManager::BonusType bonusType, int count,
                         std::function<void()> callback) = 0;
  // `completeCallback` (when given) runs once after the last coin has landed.
  virtual void DropCoins(Engine::Vec3 position, int count, std::function<void()> callback,
                         std::function<void()> completeCallback) = 0;
};

}  // namespace Game::FX
