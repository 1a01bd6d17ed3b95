/*
 * Keeps the resources of a level in three lists: what is held now, what was ever collected and
 * what was ever spent. Push raises the first two and Pop lowers the first and raises the third,
 * each ending in one change signal for the whole batch. The start stock comes from the level
 * settings and goes through Push, so it counts as collected and towards achievements. The query
 * methods read only the held stock and leave it unchanged.
 */
#include "rules/ResourceManager/ResourceManager.h"

#include <algorithm>

#include "kernel/Helpers/SaturatingCount.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"

namespace Game::Managers::ResourceManager {

namespace {

using Entities::Enums::EResourceType;
using Helpers::SaturatingAdd;
using Helpers::SaturatingSub;

// A type seen for the first time is added with a count of 0, so callers can change the result
// directly. Count below is the reading twin, which gives 0 without adding anything.
int32_t& Entry(ResourceEntries& entries, EResourceType type) {
  for (auto& [t, count] : entries)
    if (t == type) return count;
  return entries.emplace_back(type, 0).second;
}

int32_t Count(const ResourceEntries& entries, EResourceType type) {
  for (const auto& [t, count] : entries)
    if (t == type) return count;
  return 0;
}

// Types whose count has fallen to 0 are still listed, because entries stay once added.
std::vector<Entities::ResourceStack> Stacks(const ResourceEntries& entries) {
  std::vector<Entities::ResourceStack> stacks;
  stacks.reserve(entries.size());
  for (const auto& [type, count] : entries) {
    Entities::ResourceStack stack;
    stack.ResourceType = type;
    stack.ResourceCount = count;
    // The effect type takes the number of the resource type, so renumbering either enum changes
    // the result here.
    stack.EffectType = static_cast<Entities::Enums::EResourceEffectType>(type);
    stacks.push_back(stack);
  }
  return stacks;
}

}  // namespace

ResourceManager::ResourceManager(DI::SignalBus& signalBus,
                                 LevelSettingsManager::LevelSettingsManager& levelSettingsManager)
    : _signalBus(signalBus), _levelSettingsManager(levelSettingsManager) {}

void ResourceManager::Initialize() {
  _settingsInitialized = _signalBus.Subscribe<LevelSettingsManager::Signals::LevelSettingsInitializedSignal>(
      [this] { OnLevelSettingsInitialized(); });
  // The settings may have been ready before the subscription was made, and that signal will not be
  // heard, so the start stock is given at once.
  if (_levelSettingsManager.IsInitialized()) OnLevelSettingsInitialized();
}

void ResourceManager::Dispose() { _settingsInitialized.Unsubscribe(); }

void ResourceManager::OnLevelSettingsInitialized() {
  // The settings signal can come again after the stock was given; the flag keeps it from being
  // added twice.
  if (_startStockGiven) return;
  _startStockGiven = true;
  Push(_levelSettingsManager.GetLevelSettings().ResourcesOnStart);
}

void ResourceManager::Push(const std::vector<ResourceStack>& resources) {
  bool changed = false;
  for (const auto& stack : resources) {
    int32_t& stock = Entry(_resources, stack.ResourceType);
    stock = SaturatingAdd(stock, stack.ResourceCount);
    // Runs after the stock is raised because the level checks read the new total: 45 food plus 5
    // reaches 50 in this very call.
    CheckAchievements(stack);
    int32_t& collected = Entry(_resourcesCollected, stack.ResourceType);
    collected = SaturatingAdd(collected, stack.ResourceCount);
    // Stacks of 0 do not count as a change, so a batch made only of them fires no signal.
    changed = changed || stack.ResourceCount != 0;
  }
  if (changed) _signalBus.Fire(Signals::ResourceChangedSignal{});
}

// Does not ask whether the stock is large enough; callers that need that go through TryPop.
void ResourceManager::Pop(const std::vector<ResourceStack>& resources) {
  bool changed = false;
  for (const auto& stack : resources) {
    int32_t& stock = Entry(_resources, stack.ResourceType);
    stock = SaturatingSub(stock, stack.ResourceCount);
    int32_t& spent = Entry(_resourcesSpended, stack.ResourceType);
    spent = SaturatingAdd(spent, stack.ResourceCount);
    changed = changed || stack.ResourceCount != 0;
  }
  if (changed) _signalBus.Fire(Signals::ResourceChangedSignal{});
}

bool ResourceManager::TryPop(const std::vector<ResourceStack>& resources) {
  // Nothing is taken when even one stack asks for more than is held. An empty list succeeds and
  // fires no signal.
  if (!HasResources(resources)) return false;
  Pop(resources);
  return true;
}

void ResourceManager::CheckAchievements(const ResourceStack& stack) {
  using SocialPlatform::Signals::AchievementProgressedSignal;
  auto fire = [this](const char* event, int32_t count) { _signalBus.Fire(AchievementProgressedSignal{event, count}); };
  switch (stack.ResourceType) {
    case EResourceType::Food:
      // Both food totals progress by the amount added, whereas food_level_50 looks at the stock
      // and fires on each food stack that leaves it at 50 or more.
      fire("food_100", stack.ResourceCount);
      fire("food_500", stack.ResourceCount);
      if (GetResourceCount(EResourceType::Food) >= 50) fire("food_level_50", 1);
      break;
    case EResourceType::Wood:
      if (GetResourceCount(EResourceType::Wood) >= 50) fire("materials_level_50", 1);
      break;
    case EResourceType::Time:
      // Counts one use per stack, whatever its amount; the spell point case does the same.
      fire("use_time_restore_50", 1);
      break;
    case EResourceType::SpellPoint:
      fire("use_mana_restore_50", 1);
      break;
    default:
      break;
  }
}

int32_t ResourceManager::GetResourceCount(EResourceType resourceType) const { return Count(_resources, resourceType); }

bool ResourceManager::HasResource(EResourceType resourceType, int32_t count) const {
  return GetResourceCount(resourceType) >= count;
}

// An empty list is satisfied, since there is nothing to lack.
bool ResourceManager::HasResources(const std::vector<ResourceStack>& resources) const {
  return std::all_of(resources.begin(), resources.end(),
                     [this](const ResourceStack& s) { return s.ResourceCount <= GetResourceCount(s.ResourceType); });
}

// The counts in the list are ignored: one listed type with something in stock is enough, and an
// empty list gives false.
bool ResourceManager::HasNonzeroResources(const std::vector<ResourceStack>& resources) const {
  return std::any_of(resources.begin(), resources.end(),
                     [this](const ResourceStack& s) { return GetResourceCount(s.ResourceType) > 0; });
}

std::vector<Entities::ResourceStack> ResourceManager::GetNotEnoughResources(
    const std::vector<ResourceStack>& resources) const {
  std::vector<ResourceStack> missing;
  for (const auto& stack : resources) {
    const int32_t have = GetResourceCount(stack.ResourceType);
    // Types held in sufficient number are left out, so an empty result means nothing is missing.
    if (stack.ResourceCount <= have) continue;
    ResourceStack need;
    need.ResourceType = stack.ResourceType;
    // Only the shortfall is returned: 10 wanted with 4 held gives 6.
    need.ResourceCount = SaturatingSub(stack.ResourceCount, have);
    missing.push_back(need);
  }
  return missing;
}

std::vector<Entities::ResourceStack> ResourceManager::GetNecessaryResourceStackToComplete(
    const std::vector<ResourceStack>& targetStack) const {
  return GetNotEnoughResources(targetStack);
}

// Gives the held amount for each type asked about, in the order asked, with 0 for a type never
// held. The counts passed in are not used.
std::vector<Entities::ResourceStack> ResourceManager::GetResources(const std::vector<ResourceStack>& resources) const {
  std::vector<ResourceStack> stacks;
  stacks.reserve(resources.size());
  for (const auto& stack : resources) {
    ResourceStack current;
    current.ResourceType = stack.ResourceType;
    current.ResourceCount = GetResourceCount(stack.ResourceType);
    stacks.push_back(current);
  }
  return stacks;
}

// This and the next two build a new list on each call, so changing the result does not touch the
// stock.
std::vector<Entities::ResourceStack> ResourceManager::GetStack() const { return Stacks(_resources); }
std::vector<Entities::ResourceStack> ResourceManager::GetCollected() const { return Stacks(_resourcesCollected); }
std::vector<Entities::ResourceStack> ResourceManager::GetSpended() const { return Stacks(_resourcesSpended); }

}  // namespace Game::Managers::ResourceManager
