#pragma once
#include "objects/Interactable/StateController.h"
#include "platform/core/Object.h"
#include "rules/BuildingManager/Interfaces/IBuilding.h"
#include "rules/BuildingManager/Interfaces/IUpgradeProvider.h"

namespace Game::Managers::BuildingManager {
class BuildingManager;
}

namespace Game::Entities {
class Foundation;
}

namespace Game::Entities::Interactable {

// An upgradeable building whose stages drop their product onto a foundation beside it and show
// their progress with its steps. Each finished order steps it up to its cap.
class ProducingBuildingStateController : public StateController,
                                         public Managers::BuildingManager::Interfaces::IBuilding,
                                         public Interfaces::IUpgradeProvider {
 public:
  // Authored: the highest stage that upgrades reach; 0 stands for the last stage.
  int MaximumState = 0;
  // Authored ({"ref": id} of a Foundation), or found at construction: the nearest one in the plane.
  Engine::Handle<Entities::Foundation> Foundation;

  // The facade's Construct, the registry, then the foundation (Construct()); without a foundation
  // the object is destroyed and initialises nothing.
  void Construct(DI::Resolver& resolver) override;
  using StateController::Construct;
  // Finds the foundation when none is set. Without one it logs "Foundation can't be found for
  // building: <name>" and answers false: the object cannot be built.
  bool Construct();
  void SetBuildingManager(Managers::BuildingManager::BuildingManager* buildingManager) {
    _buildingManager = buildingManager;
  }

  // Registers, fixes the cap, then initialises as the facade.
  void Initialize() override;
  bool IsCountGoals() const override;
  bool IsAvailableBonus() override;
  void OnInteractionFinished(int multiplier) override;
  bool IsPathWillUnblocked() override;
  void ToEndState() override;
  bool IsLastState() const override;

  virtual void UpdateState();
  virtual int GetMaxState() const { return MaximumState; }
  void SetStartState(int number) override { StartState = number; }
  void SetMaxState(int number) override { MaximumState = number; }

  Entities::Foundation* GetFoundation() const { return Foundation.Get(); }

  // IBuilding (the same object as every other contract's).
  Engine::GameObject& GetSceneObject() override { return StateController::GetSceneObject(); }
  std::string GetGoalTag() const override { return GoalTag; }

  // "MaximumState" and "Foundation" beside the facade's fields.
  static const Engine::FieldTable<ProducingBuildingStateController>& Fields();

 private:
  Managers::BuildingManager::BuildingManager* _buildingManager = nullptr;
};

}  // namespace Game::Entities::Interactable
