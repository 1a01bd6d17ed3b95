/*
 * Runs ice that freezes over a waypoint, thaws when tapped enough and freezes again after
 * FreezingTime. Update drives the cycle: it counts down while the ice is within reach of the
 * workers' home, thaws on completed taps, and steps on once the waypoint has no connected objects.
 * CheckPath supplies the reach flag at start and after path changes. Freeze and Thaw keep the
 * stage's visibility, the path attachment, _isFrozen and the signal in step, so change them
 * together.
 */
#include "objects/Forward/IceForwardStateController.h"

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Interactable/IManyTapState.h"
#include "kernel/Interactable/IWorkedState.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/Path.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"

namespace Game::Entities::Interactable {

namespace {
// Fewer blocked points than this between the home and the ice: the ice is within reach.
constexpr int ReachBlockedPoints = 5;
// A freeze put off by a worker at work on the guarded object is tried again this much later.
constexpr float PostponeSeconds = 2;
}  // namespace

const Engine::FieldTable<IceForwardStateController>& IceForwardStateController::Fields() {
  static const Engine::FieldTable<IceForwardStateController> table{
      {"IsCooldown", &IceForwardStateController::IsCooldown},
      {"IsFrozenOnStart", &IceForwardStateController::IsFrozenOnStart},
      {"FreezingTime", &IceForwardStateController::FreezingTime}};
  return table;
}

void IceForwardStateController::Construct(DI::Resolver& resolver) {
  StateController::Construct(resolver);
  // May be null; CheckPath then reports the ice as out of reach.
  _buildingManager = resolver.TryResolve<Managers::BuildingManager::BuildingManager>();
}

void IceForwardStateController::Initialize() {
  StateController::Initialize();
  if (auto* tap = CurrentAs<IManyTapState>()) tap->SetCooldown(IsCooldown);
  // A positive time starts the ice hidden and off the path. With 0 it stays in view from the
  // start, and once thawed it does not return, because Update counts down only from above 0.
  if (FreezingTime > 0) {
    if (IState* current = GetCurrentState())
      if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(false);
    DetachFromPath();
  }
  if (IsFrozenOnStart) {
    // Freeze may put itself off by adding to _timeout, so the countdown has to start from 0 here.
    _timeout = 0;
    Freeze();
  } else {
    _timeout = FreezingTime;
  }
  if (_aviabilityHandler) _aviabilityHandler->SetCheckPathOnWayPoint(true);
  if (_signalBus && _signalBus->IsDeclared<Managers::PathService::Signals::PathChangedSignal>())
    _pathChanged = _signalBus->Subscribe<Managers::PathService::Signals::PathChangedSignal>([this] { CheckPath(); });
}

void IceForwardStateController::OnStart() {
  StateController::OnStart();
  CheckPath();
}

void IceForwardStateController::OnDestroyed() {
  // Drops the subscription first, since its callback captures this.
  _pathChanged = {};
  StateController::OnDestroyed();
}

void IceForwardStateController::CheckPath() {
  auto* home = _buildingManager ? _buildingManager->GetBuildingForWorkerType(GetWorkerType()) : nullptr;
  // Without a home or a path graph the flag is false, which holds the freezing countdown.
  if (!home || !_pathGraph) {
    _isThreePointBlockedBefore = false;
    return;
  }
  const Managers::PathService::Path path =
      _pathGraph->SearchPath(home->GetSceneObject().Position(), GetSceneObject().Position());
  // Four blocked points give true, five give false.
  _isThreePointBlockedBefore = path.CountBlockedPoints() < ReachBlockedPoints;
}

void IceForwardStateController::Update() {
  StateController::Update();
  if (!_isAlive || !_wayPoint) return;
  if (_gamePauseManager && _gamePauseManager->IsPaused()) return;
  const bool hasObjects = !_wayPoint->ConnectedSceneObjects.empty();
  // While this countdown runs, the checks below are not reached; losing reach stops it without
  // resetting the time left.
  if (_isThreePointBlockedBefore && hasObjects && _timeout > 0) {
    _timeout -= GetGameObject().GetWorld().Time().DeltaTime();
    if (_timeout < 0) Freeze();
    return;
  }
  if (!hasObjects) {
    NextState();
    return;
  }
  auto* tap = CurrentAs<IManyTapState>();
  if (tap && tap->IsCompleted()) Thaw();
}

void IceForwardStateController::Freeze() {
  // A worker at work on the guarded object puts the freeze off. An object without a controller
  // counts as not worked on.
  if (_wayPoint && !_wayPoint->ConnectedSceneObjects.empty()) {
    // Only the first connected object is examined for work in progress.
    Engine::GameObject* guarded = _wayPoint->ConnectedSceneObjects.front().Get();
    auto* controller = guarded ? guarded->Get<StateController>() : nullptr;
    auto* state = controller ? dynamic_cast<IWorkedState*>(controller->GetCurrentState()) : nullptr;
    if (state && state->IsInteractaion()) {
      // Adding keeps the countdown alive: from -0.01 it goes to 1.99, which Update counts down
      // before trying again.
      _timeout += PostponeSeconds;
      return;
    }
  }
  if (IState* current = GetCurrentState())
    if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(true);
  AttachToPath();
  _isFrozen = true;
  // Sent last, so listeners find the ice already shown and attached.
  FireFrozen(true);
}

void IceForwardStateController::Thaw() {
  // The taps are reset while this stage is current, because Update would otherwise see them as
  // completed and thaw the next freeze at once.
  if (auto* tap = CurrentAs<IManyTapState>()) tap->ResetState();
  if (IState* current = GetCurrentState())
    if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(false);
  DetachFromPath();
  _isFrozen = false;
  FireFrozen(false);
  _timeout = FreezingTime;
}

// A step always ends the frozen state, so listeners are told even if the ice was not frozen.
void IceForwardStateController::NextState() {
  ForwardStateController::NextState();
  _isFrozen = false;
  FireFrozen(false);
}

void IceForwardStateController::FireFrozen(bool flag) {
  // Carries the current waypoint, which may be null; without a bus nothing is sent.
  if (_signalBus) _signalBus->FireIfDeclared(Signals::FrozenStateChangedSignal{_wayPoint, flag});
}

}  // namespace Game::Entities::Interactable
