/*
 * Moves a building through its upgrade stages and answers for its timed production. Initialize
 * registers it, fixes the cap and sets the stages' flags before the facade starts; each finished
 * order then steps it on. The queries share the cap, the current stage and the optional stage
 * access, and without that access the production queries fall back to the largest float and to no
 * resources.
 */
#include "objects/ResourceBuilding/ResourceBuilding.h"

#include <limits>

#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/ResourceBuilding/IBuildingStateAccess.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "rules/BuildingManager/BuildingManager.h"

namespace Game::Entities::Interactable {

const Engine::FieldTable<ResourceBuilding>& ResourceBuilding::Fields() {
  static const Engine::FieldTable<ResourceBuilding> table{{"MaximumState", &ResourceBuilding::MaximumState}};
  return table;
}

void ResourceBuilding::Construct(DI::Resolver& resolver) {
  StateController::Construct(resolver);
  SetBuildingManager(resolver.TryResolve<Managers::BuildingManager::BuildingManager>());
}

void ResourceBuilding::Initialize() {
  // The registry may set the cap and the start number before the cap is fixed.
  if (_buildingManager) _buildingManager->RegisterBuilding(*this);
  UpdateState();
  StateController::Initialize();
  for (int i = 0; i < GetStatesCount(); ++i)
    if (i != _currentState)
      if (Engine::GameObject* object = States[static_cast<size_t>(i)]->GetGameObject()) object->SetActive(false);
}

void ResourceBuilding::CapMaximumState() {
  const int last = GetStatesCount() - 1;
  // With four stages last is 3: a cap of 0 or 7 becomes 3, a cap of 2 stays. With no stages last
  // is -1, and a cap of 0 stays 0.
  if (MaximumState == 0 || MaximumState > last) MaximumState = last < 0 ? 0 : last;
}

void ResourceBuilding::SetStateInteractable(int index, bool interactable) {
  if (_stateAccess) _stateAccess->SetInteractable(*States[static_cast<size_t>(index)], interactable);
}

void ResourceBuilding::UpdateState() {
  CapMaximumState();
  // With a cap of 2, stages 0 and 1 take orders and stage 2 does not.
  for (int i = 0; i < GetStatesCount(); ++i) SetStateInteractable(i, i < MaximumState);
}

bool ResourceBuilding::IsLastState() const { return _currentState == MaximumState; }

bool ResourceBuilding::IsInteractable() const {
  return StateController::IsInteractable() && _currentState < MaximumState;
}

bool ResourceBuilding::IsAvailableBonus() { return StateController::IsAvailableBonus() && IsInteractable(); }

void ResourceBuilding::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  // Steps on even from the cap; IsInteractable keeps orders, hammers and boosters away from there.
  NextState();
}

// Goes through the virtual OnInteractionFinished, so a subclass's own way of finishing applies; at
// the cap the booster does nothing.
void ResourceBuilding::AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                                      const std::vector<Managers::BoosterManager::BoosterArgument>&) {
  // One free upgrade; the other boosters are not handed to the stages.
  if (boosterType == Managers::BoosterManager::BoosterType::UpgradeBuildings && !IsLastState())
    OnInteractionFinished(1);
}

float ResourceBuilding::GetLastTime() const {
  const IState* current = GetCurrentState();
  if (current && _stateAccess)
    if (auto seconds = _stateAccess->GetProducerLastTime(*current)) return *seconds;
  return std::numeric_limits<float>::max();
}

ResourceBuilding::ResourceStacks ResourceBuilding::GetGiveResources() const {
  const IState* current = GetCurrentState();
  // The time serves only as a test for a timed producer: a frozen stage, or one with 0 seconds
  // left, still has a value and so still reports what it gives.
  if (!current || !_stateAccess || !_stateAccess->GetProducerLastTime(*current)) return {};
  const Settings::BalanceSettings* settings = CurrentBalanceSettings();
  return settings ? settings->Give : ResourceStacks{};
}

// The cast picks the const overload; without it the call would resolve to this method and recurse
// without end.
ResourceBuilding::ResourceStacks ResourceBuilding::GetGiveResources() {
  return static_cast<const ResourceBuilding&>(*this).GetGiveResources();
}

}  // namespace Game::Entities::Interactable
