#pragma once
#include "objects/Droppable/DroppableStateController.h"
#include "rules/BuildingManager/Interfaces/IResourceProviderBuilding.h"

namespace Game::Managers::BuildingManager {
class BuildingManager;
}

namespace Game::Entities::Interactable::States {

// A building that workers are dragged into (a mill): its stages before MaximumState step on with
// each finished job (built by workers dropped on it), and the producing stage at MaximumState stays
// for the rest of the level. The production forecast never counts on it.
class DroppableProducingBuilding : public DroppableStateController,
                                   public Managers::BuildingManager::Interfaces::IResourceProviderBuilding {
 public:
  // Authored: the last stage; 0 or past the last stage stands for the last stage.
  int MaximumState = 0;

  void Construct(DI::Resolver& resolver) override;
  void Initialize() override;
  void OnInteractionFinished(int multiplier) override;
  bool IsLastState() const override;
  // The producing stage's yield for the workers inside; nothing on any other stage.
  ResourceStacks GetGiveResources() override;

  // IResourceProviderBuilding
  Engine::GameObject& GetSceneObject() override { return StateController::GetSceneObject(); }
  std::string GetGoalTag() const override { return StateController::GetGoalTag(); }
  // The largest float: workers come and go as the player drags them.
  virtual float GetLastTime() const override;
  ResourceStacks GetGiveResources() const override;

  int GetMaxState() const { return MaximumState; }
  // Caps MaximumState at the last stage.
  virtual void UpdateState();

  static const Engine::FieldTable<DroppableProducingBuilding>& Fields();

 private:
  Managers::BuildingManager::BuildingManager* _buildingManager = nullptr;
};

}  // namespace Game::Entities::Interactable::States
