/*
 * Maps item kinds to templates and hands spawning and despawning to a pool. The constructor fills
 * the map, Initialize warms the pool up for its templates, and SpawnItem then looks up the
 * template to spawn from. The map does not change after construction, so a kind missing there
 * stays missing.
 */
#include "workers/GameItemManager/GameItemManager.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"

namespace Game::Managers::GameItemManager {

using Entities::GameItem::EGameItem;
using Entities::GameItem::GameItemEntity;

namespace {

// Must not be given a null prefab; the constructor calls it only with templates that passed its
// null check.
std::string NameOf(const Engine::Prefab& prefab) { return prefab->SourcePath.empty() ? prefab->Name : prefab->SourcePath; }

}  // namespace

GameItemManager::GameItemManager(const GameItemTemplateList& templateList, GameItemPool& memoryPool)
    : _memoryPool(memoryPool) {
  for (const GameItemTemplate& entry : templateList) {
    if (!entry.Template || !entry.Item) continue;
    // On a duplicate, emplace keeps the first entry, so the message names the earlier template
    // from `it` and the later one from `entry`.
    auto [it, added] = _templateDictionary.emplace(*entry.Item, entry.Template);
    if (!added) {
      throw std::invalid_argument("GameItemTemplateList has two templates of the item " +
                                  Entities::GameItem::ToString(*entry.Item) + ": " + NameOf(it->second) + " and " +
                                  NameOf(entry.Template));
    }
  }
}

void GameItemManager::Initialize() {
  for (const auto& [item, prefab] : _templateDictionary) _memoryPool.WarmUp(prefab);
}

GameItemEntity& GameItemManager::SpawnItem(EGameItem item, Engine::Vec3 position, int count) {
  auto it = _templateDictionary.find(item);
  if (it == _templateDictionary.end()) {
    throw std::logic_error("Assert hit! Prefab for EGameItem " + Entities::GameItem::ToString(item) +
                           " no found, need added to prefab list in GameItemManagerInstaller");
  }
  // The template goes in twice: to tell the pool what to spawn, and inside the settings so that
  // the item's GetPrefab can report it.
  return _memoryPool.Spawn(it->second, GameItemEntity::Settings{count, position, it->second});
}

void GameItemManager::DespawnItem(GameItemEntity& item) {
  // An object already marked for destruction must not go back to the pool, which could hand it out
  // again.
  if (item.GetGameObject().IsDestroyRequested()) return;
  _memoryPool.Despawn(item);
}

Engine::Prefab GameItemManager::TemplateOf(EGameItem item) const {
  auto it = _templateDictionary.find(item);
  return it == _templateDictionary.end() ? nullptr : it->second;
}

}  // namespace Game::Managers::GameItemManager
