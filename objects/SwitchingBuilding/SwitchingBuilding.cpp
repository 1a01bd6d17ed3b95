#include "objects/SwitchingBuilding/SwitchingBuilding.h"

#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/SwitchingBuilding/ISwitchableState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Entities::Interactable {

using Managers::PathService::WayPoint;

void SwitchingBuilding::Construct(DI::Resolver& resolver) {
  StateController::Construct(resolver);
  _tweens = resolver.TryResolve<Tween::TweenSystem>();
}

Interfaces::ISwitchableState* SwitchingBuilding::SwitchableAt(int index) const {
  if (index < 0 || index >= GetStatesCount()) return nullptr;
  return dynamic_cast<Interfaces::ISwitchableState*>(States[static_cast<size_t>(index)]);
}

WayPoint* SwitchingBuilding::WayPointAt(int index) const {
  return index >= 0 && index < 2 ? _wayPoints[static_cast<size_t>(index)] : nullptr;
}

void SwitchingBuilding::Initialize() {
  Engine::GameObject& self = GetSceneObject();
  const std::vector<WayPoint*> attached = _pathGraph ? _pathGraph->GetWayPoints(self) : std::vector<WayPoint*>{};
  // The layout must give two positions and two waypoints; a building without them would block the
  // wrong side of the graph, so it is left out of the level.
  if (GetStatesCount() != 2 || !SwitchableAt(0) || !SwitchableAt(1) || attached.size() < 2) {
    self.GetWorld().Log().Error("Switching building needs two switchable states and two waypoints: " + self.Name());
    self.GetWorld().Destroy(self);
    return;
  }
  StateController::Initialize();

  const Engine::Vec3 first = States[0]->GetGameObject()->Position();
  const Engine::Vec3 second = States[1]->GetGameObject()->Position();
  const Engine::Vec3 at = attached[0]->GetGameObject().Position();
  if ((at - first).Length() < (at - second).Length())
    _wayPoints = {attached[0], attached[1]};
  else
    _wayPoints = {attached[1], attached[0]};

  for (int i = 0; i < GetStatesCount(); ++i) {
    const int next = i + 1 < GetStatesCount() ? i + 1 : 0;
    SwitchableAt(i)->SetNextStatePosition(States[static_cast<size_t>(next)]->GetGameObject()->Position());
  }

  DetachFromPath(_wayPoints[0]);
  DetachFromPath(_wayPoints[1]);
  AttachToPath(WayPointAt(_currentState));

  for (int i = 0; i < GetStatesCount(); ++i) SwitchableAt(i)->SetAttached(false);
  SwitchableAt(_currentState)->SetAttached(true);
}

void SwitchingBuilding::OnInteractionStarted() {
  StateController::OnInteractionStarted();
  _isSwitching = true;
  SwitchAttachPoint();
  if (auto* switchable = SwitchableAt(_currentState)) switchable->Moving();
}

void SwitchingBuilding::SwitchAttachPoint() {
  auto* current = SwitchableAt(_currentState);
  const Settings::BalanceSettings* balance = CurrentBalanceSettings();
  const float delay = current && balance ? balance->InteractionTime / 2 : 0;
  _detachSequence.Kill();
  if (_tweens) {
    // Frame time, so the far half of the move waits with the world but not with the game's pause.
    _detachSequence = _tweens->CreateSequence();
    _detachSequence.SetTarget(Engine::Handle<Engine::Object>(&GetSceneObject()));
    _detachSequence.AppendInterval(delay);
    _detachSequence.AppendCallback([this] { DetachLeftWayPoint(); });
  }

  const int next = NextIndex();
  if (auto* target = SwitchableAt(next)) target->SetAttached(true);
  AttachToPath(WayPointAt(next));
  if (!_tweens) DetachLeftWayPoint();
}

void SwitchingBuilding::DetachLeftWayPoint() {
  DetachFromPath(WayPointAt(_currentState));
  if (auto* current = SwitchableAt(_currentState)) current->SetAttached(false);
}

void SwitchingBuilding::OnInteractionFinished(int multiplier) {
  _isSwitching = false;
  StateController::OnInteractionFinished(multiplier);
  // Finished before halfway (the hammer): the building has left its waypoint now. Waiting, the
  // detach would read the new state and free the waypoint the building has just moved onto.
  if (_detachSequence.IsActive()) {
    _detachSequence.Kill();
    DetachLeftWayPoint();
  }
  NextState();
}

void SwitchingBuilding::OnInteractionCancelled() {
  StateController::OnInteractionCancelled();
  if (!_isSwitching) return;
  _isSwitching = false;
  // Left alone, the detach would free the waypoint the building still stands on while the far one
  // stayed blocked.
  _detachSequence.Kill();
  const int next = NextIndex();
  if (auto* target = SwitchableAt(next)) target->SetAttached(false);
  DetachFromPath(WayPointAt(next));
  AttachToPath(WayPointAt(_currentState));
  if (auto* current = SwitchableAt(_currentState)) {
    current->SetAttached(true);
    current->StopMoving();
  }
}

void SwitchingBuilding::NextState() {
  if (States.empty() || !_isAlive) return;
  ExitCurrentState();
  _currentState = NextIndex();
  IState* current = GetCurrentState();
  if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(true);
  current->Enter();
}

std::vector<WayPoint*> SwitchingBuilding::GetAttachWayPoints() const {
  return {_wayPoints.begin(), _wayPoints.end()};
}

void SwitchingBuilding::AttachToPath(WayPoint* wayPoint) {
  if (wayPoint && _pathGraph) _pathGraph->ToggleSceneObjectAttachment(*wayPoint, GetSceneObject(), true);
}

void SwitchingBuilding::DetachFromPath(WayPoint* wayPoint) {
  if (wayPoint && _pathGraph) _pathGraph->ToggleSceneObjectAttachment(*wayPoint, GetSceneObject(), false);
}

}  // namespace Game::Entities::Interactable
