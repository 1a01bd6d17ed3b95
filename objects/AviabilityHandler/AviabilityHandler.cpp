/*
 * Works out whether a task target can be used now, from separate path, resource and light flags,
 * and announces changes on the signal bus. Signals from the bus lead to the Recalculate methods or
 * the light handlers, which store their own flag and then call UpdateAvailable to combine the
 * three. Results are compared with the stored flag first, so a repeated answer fires nothing. The
 * frozen flag is kept apart and also cancels the target's task. Dispose ends the listening.
 */
#include "objects/AviabilityHandler/AviabilityHandler.h"

#include "frame/Cameras/LightSystem.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IPathController.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable {

namespace {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;

// A bus built for a test may lack some of the level's declarations: what it lacks is not heard.
template <typename S, typename F>
void Listen(DI::SignalBus& bus, std::vector<DI::Subscription>& into, F&& handler) {
  // Subscriptions are stored in the order of the calls, which is the order Dispose later follows.
  if (bus.IsDeclared<S>()) into.push_back(bus.Subscribe<S>(std::forward<F>(handler)));
}

}  // namespace

AviabilityHandler::AviabilityHandler(Interfaces::IPathController* pathController,
                                     Managers::TaskManager::ITaskTarget& taskTarget,
                                     Managers::GameManager::IGameManager* gameManager,
                                     Managers::TaskManager::TaskManager* taskManager, DI::SignalBus& signalBus,
                                     Systems::LightSystem::LightSystem* lightSystem)
    : _signalBus(&signalBus),
      _lightSystem(lightSystem),
      _gameManager(gameManager),
      _taskManager(taskManager),
      _taskTarget(taskTarget),
      _pathController(pathController) {
  auto& bus = *_signalBus;
  Listen<Managers::PathService::Signals::PathChangedSignal>(bus, _subscriptions, [this] { RecalculatePath(); });
  Listen<Managers::ResourceManager::Signals::ResourceChangedSignal>(bus, _subscriptions,
                                                                    [this] { RecalculateResources(); });
  Listen<GameStateChangedSignal>(bus, _subscriptions,
                                 [this](const GameStateChangedSignal& signal) { OnGameStateChanged(signal); });
  Listen<Signals::FrozenStateChangedSignal>(
      bus, _subscriptions, [this](const Signals::FrozenStateChangedSignal& signal) { OnFrozenStateChanged(signal); });
  // A state change reruns the resource check alone; path and light keep their last results.
  Listen<Signals::StateChangedSignal>(bus, _subscriptions, [this] { RecalculateResources(); });
  Listen<Signals::LightChangeSignal>(bus, _subscriptions,
                                     [this](const Signals::LightChangeSignal& signal) { OnLightChanged(signal); });
}

AviabilityHandler::~AviabilityHandler() = default;

void AviabilityHandler::Initialize() {
  // Outside gameplay nothing is worked out yet; OnGameStateChanged does the same three steps once
  // the state becomes Gameplay.
  if (!_gameManager || _gameManager->GetCurrentState() != GameState::Gameplay) return;
  RecalculatePath();
  RecalculateResources();
  InitializeLight();
}

void AviabilityHandler::Dispose() {
  // In subscription order.
  for (auto& subscription : _subscriptions) subscription.Unsubscribe();
  // Emptying the list makes a second Dispose harmless, as the loop then has nothing to go through.
  _subscriptions.clear();
}

bool AviabilityHandler::AnyWayPointReachable() const {
  // The order of the checks matters: no path controller means unreachable even without a task
  // manager, while a controller without a task manager means reachable. With both, one reachable
  // point is enough, null points are skipped and an empty list gives false.
  if (!_pathController) return false;
  if (!_taskManager) return true;
  for (Managers::PathService::WayPoint* wayPoint : _pathController->GetWayPoints())
    if (wayPoint && _taskManager->CheckPathAvailable(_taskTarget, *wayPoint)) return true;
  return false;
}

// Asks afresh and changes no flag and fires no signal, unlike RecalculatePath. In way point mode
// both use the same test; otherwise this one asks about the hero's path.
bool AviabilityHandler::IsGamepadTargetPathAvailable() const {
  if (_isCheckPathOnWayPoint) return AnyWayPointReachable();
  return !_taskManager || _taskManager->CheckWorkerPathAvailableForHero(_taskTarget);
}

void AviabilityHandler::RecalculatePath() {
  const bool available = _isCheckPathOnWayPoint ? AnyWayPointReachable()
                         : !_taskManager        || _taskManager->CheckWorkerPathAvailable(_taskTarget);
  // This holds for the first run too: if the result equals the flag's starting value, no signal
  // goes out.
  if (available == _isPathAvailable) return;
  _isPathAvailable = available;
  // The flag is stored before the signal fires, so a listener that calls back in sees the new
  // value. The combined state follows afterwards, so `_isAvailable` may still be the old one while
  // this signal is handled.
  _signalBus->Fire(Signals::PathAviabilityChangedSignal{available});
  UpdateAvailable();
}

void AviabilityHandler::RecalculateResources() {
  // Without a task manager there is no resource check to fail, so the resources count as
  // available.
  const bool available = !_taskManager || _taskManager->CheckRequireResources(_taskTarget);
  if (available == _isResourcesAvailable) return;
  _isResourcesAvailable = available;
  _signalBus->Fire(Signals::ResourcesAviabilityChangedSignal{available});
  UpdateAvailable();
}

void AviabilityHandler::InitializeLight() {
  // With no light system the light flag keeps its value, but the combined state is still brought
  // up to date.
  if (_lightSystem) {
    const Engine::Vec3 position = _taskTarget.GetSceneObject().Position();
    _isLightAvailable = _lightSystem->IsPointLighted({position.x, position.y});
  }
  UpdateAvailable();
}

// The frozen flag is left out on purpose: freezing says nothing to the outline or the highlight.
void AviabilityHandler::UpdateAvailable() {
  // A change in one flag shows only if it changes the whole: with the path blocked, light coming
  // on leaves the result false and fires nothing.
  const bool available = _isPathAvailable && _isResourcesAvailable && _isLightAvailable;
  if (available == _isAvailable) return;
  _isAvailable = available;
  _signalBus->Fire(Signals::AviabilityChangedSignal{});
}

void AviabilityHandler::OnGameStateChanged(const GameStateChangedSignal& signal) {
  if (signal.NewGameState != GameState::Gameplay) return;
  RecalculatePath();
  RecalculateResources();
  InitializeLight();
}

void AviabilityHandler::OnFrozenStateChanged(const Signals::FrozenStateChangedSignal& signal) {
  // Signals about points that the path controller does not recognise are ignored, and without a
  // controller all of them are.
  if (!_pathController || !_pathController->CheckWayPoint(signal.Point)) return;
  if (signal.Flag) {
    // The system's cancel: the order on a frozen object goes, however young it is.
    if (_taskManager) _taskManager->TryCancelTask(_taskTarget, false);
    _isFrozenAvailable = false;
  } else {
    _isFrozenAvailable = true;
  }
}

void AviabilityHandler::OnLightChanged(const Signals::LightChangeSignal& signal) {
  if (signal.SignalState == _isLightAvailable) return;
  _isLightAvailable = signal.SignalState;
  UpdateAvailable();
}

}  // namespace Game::Entities::Interactable
