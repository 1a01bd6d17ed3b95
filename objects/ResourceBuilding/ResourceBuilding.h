#pragma once
#include <vector>

#include "objects/Interactable/StateController.h"
#include "rules/BuildingManager/Interfaces/IResourceProviderBuilding.h"
#include "rules/BuildingManager/Interfaces/IUpgradeProvider.h"

namespace Game::Managers::BuildingManager {
class BuildingManager;
}

namespace Game::Entities::Interactable {

class IBuildingStateAccess;

// An upgradeable building that produces on a timer: each finished order moves it one stage up, to
// the cap that the level may set. The task manager's forecast asks it when its production ends and
// what it gives.
class ResourceBuilding : public StateController,
                         public Managers::BuildingManager::Interfaces::IResourceProviderBuilding,
                         public Interfaces::IUpgradeProvider {
 public:
  // Authored, possibly replaced by the level's building settings: the highest stage that upgrades
  // reach; 0 stands for the last stage.
  int MaximumState = 0;

  // The registry from the object's scope, beside the facade's collaborators.
  void Construct(DI::Resolver& resolver) override;
  using StateController::Construct;
  // For a building made by hand (and by the scope's Construct): the registry, which may be missing.
  void SetBuildingManager(Managers::BuildingManager::BuildingManager* buildingManager) {
    _buildingManager = buildingManager;
  }
  // The stage layer's view of the stages; without it the stages keep their flags and no stage counts
  // as a timed producer.
  void SetStateAccess(const IBuildingStateAccess* stateAccess) { _stateAccess = stateAccess; }

  // Registers, fixes the cap, then initialises as the facade and hides every stage but the current.
  void Initialize() override;
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;
  bool IsAvailableBonus() override;
  void OnInteractionFinished(int multiplier) override;
  bool IsInteractable() const override;
  ResourceStacks GetGiveResources() override;
  bool IsLastState() const override;

  // IResourceProviderBuilding
  float GetLastTime() const override;
  ResourceStacks GetGiveResources() const override;

  virtual int GetMaxState() const { return MaximumState; }
  // Stores the number only: the current stage was taken from StartState at construction.
  void SetStartState(int number) override { StartState = number; }
  void SetMaxState(int number) override { MaximumState = number; }
  // Fixes the cap and the stages' "takes orders" flags.
  virtual void UpdateState();

  // IBuilding (the same object as every other contract's).
  Engine::GameObject& GetSceneObject() override { return StateController::GetSceneObject(); }
  std::string GetGoalTag() const override { return GoalTag; }

  // "MaximumState" beside the facade's fields.
  static const Engine::FieldTable<ResourceBuilding>& Fields();

 protected:
  // The cap held within the stages (0 or past the last: the last).
  void CapMaximumState();
  void SetStateInteractable(int index, bool interactable);

  Managers::BuildingManager::BuildingManager* _buildingManager = nullptr;
  const IBuildingStateAccess* _stateAccess = nullptr;
};

}  // namespace Game::Entities::Interactable
