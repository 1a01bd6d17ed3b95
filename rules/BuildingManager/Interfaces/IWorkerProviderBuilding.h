#pragma once
#include "kernel/Interfaces/EWorkerType.h"
#include "rules/BuildingManager/Interfaces/IBuilding.h"
#include "rules/BuildingManager/Interfaces/IWorkerPositionProvider.h"

namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Managers::BuildingManager::Interfaces {

// (IBuilding is a virtual base: a building may take several building contracts and is still one
// building.)
// A building that houses workers of one type and is their home.
class IWorkerProviderBuilding : public virtual IBuilding,
                                public Entities::Interactable::Interfaces::IWorkerPositionProvider {
 public:
  // Whether it houses workers now.
  virtual bool IsProvideWorkers() const = 0;
  virtual Entities::Enums::EWorkerType GetProvidedWorkerType() const = 0;
  // A worker goes into the building, or comes out of it.
  virtual void WorkerEnter(Entities::Workers::IWorker& worker) = 0;
  virtual void WorkerExit(Entities::Workers::IWorker& worker) = 0;
  // A worker starts, or stops, belonging to the building.
  virtual void RegisteredWorker(Entities::Workers::IWorker& worker) = 0;
  virtual void UnregisteredWorker(Entities::Workers::IWorker& worker) = 0;
  // Workers belonging to it.
  virtual int WorkerCount() const = 0;
  // Workers inside it now.
  virtual int WorkerInBuildingCount() const = 0;
};

}  // namespace Game::Managers::BuildingManager::Interfaces
