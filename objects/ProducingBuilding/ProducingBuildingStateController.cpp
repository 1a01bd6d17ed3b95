#include "objects/ProducingBuilding/ProducingBuildingStateController.h"

#include "kernel/Interactable/IPathSettingsProvider.h"
#include "kernel/Settings/PathSettings.h"
#include "objects/Foundation/Foundation.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/BuildingManager/BuildingManager.h"

namespace Game::Entities::Interactable {

const Engine::FieldTable<ProducingBuildingStateController>& ProducingBuildingStateController::Fields() {
  static const Engine::FieldTable<ProducingBuildingStateController> table{
      {"MaximumState", &ProducingBuildingStateController::MaximumState},
      {"Foundation", &ProducingBuildingStateController::Foundation}};
  return table;
}

void ProducingBuildingStateController::Construct(DI::Resolver& resolver) {
  StateController::Construct(resolver);
  SetBuildingManager(resolver.TryResolve<Managers::BuildingManager::BuildingManager>());
  // Its stages drop their product on the foundation: without one the object is not built, and the
  // level goes on without it.
  if (!Construct()) {
    _isAlive = false;
    GetSceneObject().GetWorld().Destroy(GetSceneObject());
  }
}

bool ProducingBuildingStateController::Construct() {
  if (!Foundation) {
    const Engine::Vec3 own = GetSceneObject().Position();
    float nearest = 0;
    // Distances in the plane; the first of equally near ones wins.
    for (Entities::Foundation* candidate : GetSceneObject().GetWorld().FindAll<Entities::Foundation>(true)) {
      const Engine::Vec3 at = candidate->GetGameObject().Position();
      const float dx = at.x - own.x, dy = at.y - own.y;
      const float distance = dx * dx + dy * dy;
      if (!Foundation || distance < nearest) {
        Foundation = candidate;
        nearest = distance;
      }
    }
  }
  if (Foundation) return true;
  GetSceneObject().GetWorld().Log().Error("Foundation can't be found for building: " + GetSceneObject().Name());
  return false;
}

void ProducingBuildingStateController::Initialize() {
  // Refused at construction: it neither registers nor shows itself before it goes.
  if (!_isAlive) return;
  if (_buildingManager) _buildingManager->RegisterBuilding(*this);
  UpdateState();
  StateController::Initialize();
}

void ProducingBuildingStateController::UpdateState() {
  const int last = GetStatesCount() - 1;
  if (MaximumState == 0 || MaximumState > last) MaximumState = last < 0 ? 0 : last;
}

bool ProducingBuildingStateController::IsLastState() const { return _currentState == MaximumState; }

bool ProducingBuildingStateController::IsAvailableBonus() {
  return StateController::IsAvailableBonus() && IsInteractable();
}

bool ProducingBuildingStateController::IsCountGoals() const {
  auto* target = Current().InteractableTarget;
  if (!target || !target->IsInteractable()) return true;
  // An orderable stage counts for the goals only while its own object is hidden.
  Engine::GameObject* object = GetCurrentState()->GetGameObject();
  return !object || !object->ActiveSelf();
}

void ProducingBuildingStateController::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  if (!IsLastState()) NextState();
  // The hammer's targets are checked again after the step.
  if (_signalBus)
    _signalBus->FireIfDeclared(Managers::BonusManager::Signals::UpdateBonusSignal{
        Managers::BonusManager::BonusType::MultifunctionalHammer});
}

bool ProducingBuildingStateController::IsPathWillUnblocked() {
  if (_currentState == GetStatesCount() - 1) return true;
  const auto next = static_cast<size_t>(_currentState + 1);
  if (next >= States.size()) return false;
  auto* path = dynamic_cast<Interfaces::IPathSettingsProvider*>(States[next]);
  return path && !path->GetPathSettings().Attached;
}

void ProducingBuildingStateController::ToEndState() {
  // Each step moves one stage up; the cap is at most the last stage, so this ends.
  while (!IsLastState() && _isAlive && _currentState < GetStatesCount() - 1) NextState();
}

}  // namespace Game::Entities::Interactable
