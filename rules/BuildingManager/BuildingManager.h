#pragma once
#include <optional>
#include <vector>

#include "kernel/Interfaces/EWorkerType.h"
#include "platform/core/Object.h"
#include "rules/BuildingManager/BuildingsAsset.h"

namespace Engine {
class GameObject;
class ILog;
}
namespace Game::Managers::BoosterManager {
class IBoosterProvider;
}

namespace Game::Managers::BuildingManager {

namespace Interfaces {
class IBuilding;
class IResourceProviderBuilding;
class IWorkerProviderBuilding;
}  // namespace Interfaces

// The level's registry of buildings, in registration order. Every building registers itself when
// it initialises; an upgradable one then takes its start and maximum state from the level's
// buildings asset. The task manager, the workers, the spells and the boosters ask it which building
// houses a worker type, which buildings produce and which take boosters.
class BuildingManager final {
 public:
  // `buildingsAsset`: the current level's asset; none keeps every building's authored states.
  // `log` hears of an upgradeable building whose goal tag the asset does not list.
  explicit BuildingManager(std::optional<BuildingsAsset> buildingsAsset, Engine::ILog* log = nullptr);

  // Appends the building, then applies the level's settings to it.
  void RegisterBuilding(Interfaces::IBuilding& building);
  // The first registered building that houses workers now and provides that type; null when none.
  Interfaces::IWorkerProviderBuilding* GetBuildingForWorkerType(Entities::Enums::EWorkerType workerType) const;
  // Every registered building that produces resources, in registration order.
  std::vector<Interfaces::IResourceProviderBuilding*> GetResourceProvider() const;
  // Every registered building that takes boosters, in registration order.
  std::vector<BoosterManager::IBoosterProvider*> GetAllBoosterProvider() const;

  const std::optional<BuildingsAsset>& GetBuildingsAsset() const { return _buildingsAsset; }

 private:
  struct Entry {
    Interfaces::IBuilding* Building;
    // Buildings live as long as the level; one whose object went early is no longer asked.
    Engine::Handle<Engine::GameObject> Object;
  };
  void SetBuildingSettings(Interfaces::IBuilding& building) const;
  template <typename F>
  void ForEachBuilding(F&& fn) const;

  std::vector<Entry> _buildings;
  std::optional<BuildingsAsset> _buildingsAsset;
  Engine::ILog* _log = nullptr;
};

}  // namespace Game::Managers::BuildingManager
