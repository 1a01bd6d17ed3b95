#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}

namespace Game::Managers::ResourceManager {

// Per resource type, in the order the types first appeared; entries are never removed.
using ResourceEntries = std::vector<std::pair<Entities::Enums::EResourceType, int32_t>>;

// The level's stock: what the player has of each resource, with running totals of everything
// added (collected) and taken (spent) this level. Every operation that changes a count fires one
// ResourceChangedSignal.
class ResourceManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  using ResourceStack = Entities::ResourceStack;
  using EResourceType = Entities::Enums::EResourceType;

  ResourceManager(DI::SignalBus& signalBus, LevelSettingsManager::LevelSettingsManager& levelSettingsManager);

  void Initialize() override;
  void Dispose() override;

  void Push(const std::vector<ResourceStack>& resources);
  // Takes without checking: a count may go below 0.
  void Pop(const std::vector<ResourceStack>& resources);
  bool TryPop(const std::vector<ResourceStack>& resources);

  int32_t GetResourceCount(EResourceType resourceType) const;
  bool HasResource(EResourceType resourceType, int32_t count) const;
  // Each stack alone is covered (two stacks of one type are not summed).
  bool HasResources(const std::vector<ResourceStack>& resources) const;
  bool HasNonzeroResources(const std::vector<ResourceStack>& resources) const;
  // For each stack the stock does not cover, in input order: what is missing.
  std::vector<ResourceStack> GetNotEnoughResources(const std::vector<ResourceStack>& resources) const;
  std::vector<ResourceStack> GetNecessaryResourceStackToComplete(const std::vector<ResourceStack>& targetStack) const;
  // For each stack, its type with the stock's count.
  std::vector<ResourceStack> GetResources(const std::vector<ResourceStack>& resources) const;
  // The stock itself, live.
  const ResourceEntries& GetResources() const { return _resources; }
  std::vector<ResourceStack> GetStack() const;
  std::vector<ResourceStack> GetCollected() const;
  std::vector<ResourceStack> GetSpended() const;

 private:
  void OnLevelSettingsInitialized();
  void CheckAchievements(const ResourceStack& stack);

  ResourceEntries _resources;
  ResourceEntries _resourcesCollected;
  ResourceEntries _resourcesSpended;
  DI::SignalBus& _signalBus;
  LevelSettingsManager::LevelSettingsManager& _levelSettingsManager;
  // The start stock is given once per level scene: a settings reload during the level (the
  // briefing asks for one when a previous level is replayed) must not give it again.
  bool _startStockGiven = false;
  DI::Subscription _settingsInitialized;
};

}  // namespace Game::Managers::ResourceManager
