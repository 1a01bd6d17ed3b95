#pragma once

namespace Game::Managers::BuildingManager::Interfaces {
class IWorkerProviderBuilding;
}

namespace Game::Entities::Workers {

// The house a worker lives in, as the worker's own parts reach it: the building that registered it
// (BuildingRegister), which it leaves for a task and walks back into. The worker's facade answers it.
class IWorkerHome {
 public:
  virtual ~IWorkerHome() = default;
  // Null until a building has registered the worker.
  virtual Managers::BuildingManager::Interfaces::IWorkerProviderBuilding* GetWorkerProviderBuilding() const = 0;
};

}  // namespace Game::Entities::Workers
