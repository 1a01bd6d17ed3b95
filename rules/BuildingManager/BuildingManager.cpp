/*
 * Keeps the level's buildings in registration order and answers queries by what each one can do.
 * Registration stores the building with a handle to its scene object and then applies the authored
 * states; each query walks the list, skips entries whose object is gone and finds the wanted
 * interface by dynamic_cast. Results are computed afresh at each call, so they follow a building's
 * present state.
 */
#include "rules/BuildingManager/BuildingManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "kernel/BoosterManager/IBoosterProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "rules/BuildingManager/Interfaces/IBuilding.h"
#include "rules/BuildingManager/Interfaces/IResourceProviderBuilding.h"
#include "rules/BuildingManager/Interfaces/IUpgradeProvider.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"

namespace Game::Managers::BuildingManager {

using Entities::Interactable::Interfaces::IUpgradeProvider;

BuildingManager::BuildingManager(std::optional<BuildingsAsset> buildingsAsset, Engine::ILog* log)
    : _buildingsAsset(std::move(buildingsAsset)), _log(log) {}

void BuildingManager::RegisterBuilding(Interfaces::IBuilding& building) {
  // Repeats are not filtered, so a building is to register once; a second entry would make it
  // appear twice in the lists.
  _buildings.push_back({&building, &building.GetSceneObject()});
  SetBuildingSettings(building);
}

// Leaves the building's own states alone when there is no asset, when it can't be upgraded or when
// its goal tag is empty; none of these is logged. If the asset lists a tag twice, the first entry
// wins.
void BuildingManager::SetBuildingSettings(Interfaces::IBuilding& building) const {
  if (!_buildingsAsset) return;
  auto* upgradable = dynamic_cast<IUpgradeProvider*>(&building);
  if (!upgradable) return;
  const std::string tag = building.GetGoalTag();
  if (tag.empty()) return;
  const auto& settings = _buildingsAsset->Settings;
  auto it = std::find_if(settings.begin(), settings.end(), [&](const BuildingLevelSettings& s) { return s.Tag == tag; });
  // A tag the asset does not list keeps the building's own states; the level is authored wrong.
  if (it == settings.end()) {
    if (_log)
      _log->Error(fmt::format("BuildingManager: the level's buildings asset has no entry for the goal tag \"{}\" of "
                              "the building {}; it keeps its own states",
                              tag, building.GetSceneObject().Path()));
    return;
  }
  // The cap first, so that the start state is set within it.
  upgradable->SetMaxState(it->MaximumState);
  upgradable->SetStartState(it->StartState);
}

// The handle is tested before the raw building pointer is used, since that pointer isn't cleared
// when the object goes. The callback must not register buildings: growing the vector would
// invalidate this loop.
template <typename F>
void BuildingManager::ForEachBuilding(F&& fn) const {
  for (const Entry& entry : _buildings)
    if (entry.Object) fn(*entry.Building);
}

// Loops by itself, with the same handle test as ForEachBuilding, because it stops at the first
// match. The answer can change between calls, as IsProvideWorkers is asked each time.
Interfaces::IWorkerProviderBuilding* BuildingManager::GetBuildingForWorkerType(
    Entities::Enums::EWorkerType workerType) const {
  for (const Entry& entry : _buildings) {
    if (!entry.Object) continue;
    auto* provider = dynamic_cast<Interfaces::IWorkerProviderBuilding*>(entry.Building);
    if (provider && provider->IsProvideWorkers() && provider->GetProvidedWorkerType() == workerType) return provider;
  }
  return nullptr;
}

std::vector<Interfaces::IResourceProviderBuilding*> BuildingManager::GetResourceProvider() const {
  std::vector<Interfaces::IResourceProviderBuilding*> providers;
  ForEachBuilding([&](Interfaces::IBuilding& building) {
    if (auto* provider = dynamic_cast<Interfaces::IResourceProviderBuilding*>(&building)) providers.push_back(provider);
  });
  return providers;
}

// BoosterSceneHandler takes the targets of the building upgrade from here.
std::vector<BoosterManager::IBoosterProvider*> BuildingManager::GetAllBoosterProvider() const {
  std::vector<BoosterManager::IBoosterProvider*> providers;
  ForEachBuilding([&](Interfaces::IBuilding& building) {
    if (auto* provider = dynamic_cast<BoosterManager::IBoosterProvider*>(&building)) providers.push_back(provider);
  });
  return providers;
}

}  // namespace Game::Managers::BuildingManager
