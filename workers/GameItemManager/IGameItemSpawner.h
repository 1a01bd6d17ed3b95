#pragma once
#include "platform/core/Math.h"
#include "workers/GameItem/EGameItem.h"

namespace Game::Entities::GameItem {
class GameItemEntity;
}

namespace Game::Managers::GameItemManager {

// Spawns pooled collectable items and takes them back.
class IGameItemSpawner {
 public:
  virtual ~IGameItemSpawner() = default;
  // An item of `item` at `position` worth `count`; throws when the level has no template for it.
  virtual Entities::GameItem::GameItemEntity& SpawnItem(Entities::GameItem::EGameItem item, Engine::Vec3 position,
                                                        int count) = 0;
  // Back to its pool; nothing when the item's object is already destroyed.
  virtual void DespawnItem(Entities::GameItem::GameItemEntity& item) = 0;
};

}  // namespace Game::Managers::GameItemManager
