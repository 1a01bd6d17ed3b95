#pragma once
#include <string>
#include <vector>

#include "kernel/Settings/WorkerBuildingSettings.h"
#include "objects/Interactable/StateController.h"
#include "objects/WorkerBuilding/IFastResetProvider.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"

namespace Engine {
class FieldReader;
}
namespace Game::Managers::BuildingManager {
class BuildingManager;
}
namespace Game::Managers::WorkerManager {
class WorkerManager;
}

namespace Game::Entities::Interactable {

class IProducingBarKey;

// The cloud's home, built once. Stages: 0 not built yet, 1 the cloud is out or ready, 2 it rests
// inside. Built, it makes its cloud (hidden inside, ready for orders); each time the cloud comes
// home the geyser shows it resting with a bar for the rest time, then lets it out again.
class Geyser : public StateController,
               public Managers::BuildingManager::Interfaces::IWorkerProviderBuilding,
               public Interfaces::IFastResetProvider {
 public:
  using IWorker = Workers::IWorker;

  // Authored; only the start positions are read.
  Settings::WorkerBuildingSettings WorkerBuildingSettings;
  Enums::EWorkerType WorkerType = Enums::EWorkerType::Cloud;

  void Construct(DI::Resolver& resolver) override;
  using StateController::Construct;
  // For a geyser made by hand (and by the scope's Construct); any may be missing.
  void SetManagers(Managers::BuildingManager::BuildingManager* buildingManager,
                   Managers::WorkerManager::WorkerManager* workerManager) {
    _buildingManager = buildingManager;
    _workerManager = workerManager;
  }
  void SetBarKey(const IProducingBarKey* barKey) { _barKey = barKey; }

  // Initialises as the facade, registers, and makes its cloud when it starts built.
  void Initialize() override;
  // The facade's frame, then the rest countdown (in the last stage only, paused or not).
  void Update() override;
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;
  bool IsAvailableBonus() override;
  bool IsShowingHint() const override;
  // Built by a worker: stage 1, the hammer looks again, and the cloud is made.
  void OnInteractionFinished(int multiplier) override;
  bool IsLastState() const override;

  // IWorkerProviderBuilding: every cloud it owns counts as inside.
  bool IsProvideWorkers() const override { return true; }
  Enums::EWorkerType GetProvidedWorkerType() const override { return WorkerType; }
  // The cloud goes in; after the first time it rests: stage 2 and a bar for the rest time.
  void WorkerEnter(IWorker& worker) override;
  // The cloud comes out (after the first time): the bar goes and the geyser shows stage 1.
  void WorkerExit(IWorker& worker) override;
  int WorkerCount() const override { return static_cast<int>(_workers.size()); }
  int WorkerInBuildingCount() const override { return static_cast<int>(_workers.size()); }
  std::vector<Engine::Vec3> GetWorkerPositions() const override;
  Engine::Vec3 GetWorkerPosition(int number) const override;
  Engine::Vec3 GetWorkerPosition(const IWorker& worker) const override;

  // IFastResetProvider: the rest can be cut short while the cloud rests.
  void Reset() override { _timeout = 0; }
  bool IsAviabilityReset() const override { return IsLastState(); }

  void RegisteredWorker(IWorker&) override {}
  void UnregisteredWorker(IWorker&) override {}

  int GetMaxState() const { return GetStatesCount() - 1; }
  float GetTimeout() const { return _timeout; }
  const std::vector<IWorker*>& GetWorkers() const { return _workers; }

  // IBuilding (the same object as every other contract's).
  Engine::GameObject& GetSceneObject() override { return StateController::GetSceneObject(); }
  std::string GetGoalTag() const override { return GoalTag; }

  // "WorkerBuildingSettings" and "WorkerType" beside the facade's fields.
  static void Load(Geyser& geyser, const Engine::FieldReader& fields);

 private:
  // Makes the cloud from the level's template, registered in play, hidden inside.
  void CreateCloud();
  void CreatedWorker(IWorker& worker);
  Engine::Vec3 BuildingPosition() const;

  std::vector<IWorker*> _workers;
  Managers::BuildingManager::BuildingManager* _buildingManager = nullptr;
  Managers::WorkerManager::WorkerManager* _workerManager = nullptr;
  const IProducingBarKey* _barKey = nullptr;
  float _boosterMultiplier = 1;
  bool _isIgnoreInitial = true;
  float _timeout = 0;
};

}  // namespace Game::Entities::Interactable
