#pragma once
#include <map>
#include <optional>
#include <vector>

#include "frame/Helpers/CustomPrefabPool.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "workers/GameItem/GameItemEntity.h"
#include "workers/GameItemManager/IGameItemSpawner.h"

namespace Game::Managers::GameItemManager {

// One authored template of the level's game items, with the item its root's GameItemEntity says it
// is (none when its root carries no game item).
struct GameItemTemplate {
  Engine::Prefab Template;
  std::optional<Entities::GameItem::EGameItem> Item;
};
using GameItemTemplateList = std::vector<GameItemTemplate>;
using GameItemPool = Helpers::CustomPrefabPool<Entities::GameItem::GameItemEntity,
                                               Entities::GameItem::GameItemEntity::Settings>;

// Spawns the level's collectable items from per-template pools and takes them back. It keeps no
// list of what it spawned: an item returns itself when it is done.
class GameItemManager final : public IGameItemSpawner, public DI::IInitializable, public DI::IDisposable {
 public:
  // Maps each item to its template, in list order, skipping templates without an item. Throws
  // std::invalid_argument naming the item and both templates when two templates carry one item.
  GameItemManager(const GameItemTemplateList& templateList, GameItemPool& memoryPool);

  // Warms up a pool for every mapped template.
  void Initialize() override;
  void Dispose() override {}

  // Throws std::logic_error, spawning nothing, for an item that no template carries.
  Entities::GameItem::GameItemEntity& SpawnItem(Entities::GameItem::EGameItem item, Engine::Vec3 position,
                                                int count) override;
  void DespawnItem(Entities::GameItem::GameItemEntity& item) override;

  // The template of `item`, or none.
  Engine::Prefab TemplateOf(Entities::GameItem::EGameItem item) const;

 private:
  GameItemPool& _memoryPool;
  std::map<Entities::GameItem::EGameItem, Engine::Prefab> _templateDictionary;
};

}  // namespace Game::Managers::GameItemManager
