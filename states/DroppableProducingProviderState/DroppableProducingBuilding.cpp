/*
 * Walks a building through its construction stages and then holds it at the producing one. Each
 * finished interaction advances one stage until MaximumState is reached; from there on, finished
 * interactions leave the stage alone. The yield is asked of the current stage, so it is empty
 * while the building is still under construction.
 */
#include "states/DroppableProducingProviderState/DroppableProducingBuilding.h"

#include <limits>

#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "states/DroppableProducingProviderState/DroppableProducingProviderState.h"

namespace Game::Entities::Interactable::States {

const Engine::FieldTable<DroppableProducingBuilding>& DroppableProducingBuilding::Fields() {
  static const Engine::FieldTable<DroppableProducingBuilding> table{
      {"MaximumState", &DroppableProducingBuilding::MaximumState}};
  return table;
}

void DroppableProducingBuilding::Construct(DI::Resolver& resolver) {
  DroppableStateController::Construct(resolver);
  _buildingManager = resolver.TryResolve<Managers::BuildingManager::BuildingManager>();
}

void DroppableProducingBuilding::UpdateState() {
  const int last = GetStatesCount() - 1;
  // With four stages, 0 and 7 both become 3, while 2 stays 2. Without stages the result is 0, not
  // -1.
  if (MaximumState == 0 || MaximumState > last) MaximumState = last < 0 ? 0 : last;
}

void DroppableProducingBuilding::Initialize() {
  // Comes first so that IsLastState already compares with the capped value while the base class
  // initializes.
  UpdateState();
  DroppableStateController::Initialize();
  if (_buildingManager) _buildingManager->RegisterBuilding(*this);
  // Only the current stage's object stays active; the others wait hidden until they are entered.
  for (int i = 0; i < GetStatesCount(); ++i)
    if (i != _currentState)
      if (Engine::GameObject* object = States[static_cast<size_t>(i)]->GetGameObject()) object->SetActive(false);
}

bool DroppableProducingBuilding::IsLastState() const { return _currentState == MaximumState; }

void DroppableProducingBuilding::OnInteractionFinished(int multiplier) {
  DroppableStateController::OnInteractionFinished(multiplier);
  // Keeps a worker leaving the producing stage from pushing the building past it. With
  // MaximumState 2, a start at stage 0 takes two finished jobs to arrive.
  if (IsLastState()) return;
  NextState();
  // Runs after the step, so the paths are judged with the new stage in place.
  if (_aviabilityHandler) _aviabilityHandler->RecalculatePathAviability();
}

DroppableProducingBuilding::ResourceStacks DroppableProducingBuilding::GetGiveResources() {
  // The cast gives null on a construction stage, which is how those report no yield.
  auto* producing = CurrentAs<DroppableProducingProviderState>();
  return producing ? producing->GetGiveResources() : ResourceStacks{};
}

DroppableProducingBuilding::ResourceStacks DroppableProducingBuilding::GetGiveResources() const {
  auto* producing = CurrentAs<DroppableProducingProviderState>();
  return producing ? producing->GetGiveResources() : ResourceStacks{};
}

float DroppableProducingBuilding::GetLastTime() const { return std::numeric_limits<float>::max(); }

}  // namespace Game::Entities::Interactable::States
