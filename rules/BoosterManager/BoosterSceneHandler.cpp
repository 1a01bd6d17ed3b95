/*
 * Runs the booster step of a level start as one coroutine. The start signal launches Apply, which
 * polls IsWaiting until the level is visible, then hands each spent kind to the objects, workers,
 * bars or buildings that take it, and ends by firing the stop signal. Building upgrades run as
 * separate routines beside it, so their handles are kept as well, and Dispose has to stop both
 * sorts.
 */
#include "rules/BoosterManager/BoosterSceneHandler.h"

#include <algorithm>
#include <stdexcept>

#include "frame/SceneManager/SceneManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/FXBoosters/IFXAdditionalWorkerManager.h"
#include "kernel/FXBoosters/IFXUpgradeBuilding.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/InteractionBar/IInteractionBarManager.h"
#include "kernel/WindowManager/ILoadingLevelWindow.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "kernel/Workers/IWorkerManager.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/BoosterManager/Signals/BoostersStartAppliedSignal.h"
#include "rules/BoosterManager/Signals/BoostersStopAppliedSignal.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "kernel/BoosterManager/BoosterPlayerSettings.h"

namespace Game::Managers::BoosterManager {

BoosterSceneHandler::BoosterSceneHandler(Collaborators collaborators, Settings settings)
    : _c(collaborators), _settings(std::move(settings)) {
  _startApplied = _c.SignalBus.Subscribe<Signals::BoostersStartAppliedSignal>(
      [this](const Signals::BoostersStartAppliedSignal& signal) {
        // A new start signal replaces a run still in progress, so that two runs never apply
        // boosters side by side. Only the pointer to the list is handed on.
        _c.Async.StopRoutine(_coroutine);
        _coroutine = _c.Async.StartRoutine(Apply(signal.ListBoosterType));
      });
}

BoosterSceneHandler::~BoosterSceneHandler() { Dispose(); }

// Also called by the destructor, so it may run twice; the second pass meets only cleared handles
// and an empty list. The main routine uses this object's members and must be stopped before they
// go.
void BoosterSceneHandler::Dispose() {
  _c.Async.StopRoutine(_coroutine);
  _coroutine = {};
  for (Engine::RoutineHandle upgrade : _upgrades) _c.Async.StopRoutine(upgrade);
  _upgrades.clear();
  _startApplied = {};
}

bool BoosterSceneHandler::IsWaiting() const {
  // Returning here also puts off the window lookup, whose result is kept for good, until the scene
  // is ready.
  if (!_c.Scenes.IsReady()) return true;
  // The loading window stays up across the unload sweep that empties the open list, so ask the
  // window itself.
  if (!_loadingLookedUp) {
    // Set before the attempt, so that a failed lookup is remembered too and not repeated at every
    // poll. Without a window only the scene's readiness counts.
    _loadingLookedUp = true;
    try {
      _loading = &_c.Windows.GetWindow<UI::Windows::ILoadingLevelWindow>();
    } catch (const std::runtime_error&) {
      _loading = nullptr;
    }
  }
  return _loading && _loading->IsShowing();
}

void BoosterSceneHandler::ApplyToObjects(BoosterType type, const std::vector<BoosterArgument>& args) {
  if (!_c.Interactables) return;
  // A copy: an object may come or go while it takes the booster.
  const auto targets = _c.Interactables->GetInteractableTargets();
  for (auto* target : targets)
    if (auto* provider = dynamic_cast<IBoosterProvider*>(target)) provider->AppliedBooster(type, args);
}

// The order of kinds is fixed here, not by the list: {StartPack, Acceleration} still applies
// acceleration first, and a kind listed twice is applied once. With a null or empty list nothing
// is applied, but the stop signal is still fired, as the level start waits for it.
Engine::Routine BoosterSceneHandler::Apply(const std::vector<BoosterType>* list) {
  co_await Engine::While{[this] { return IsWaiting(); }};
  // By now the state change has filled the list with the boosters spent at this start.
  auto has = [list](BoosterType type) { return list && std::find(list->begin(), list->end(), type) != list->end(); };
  // The booster's icon pops in the middle of the scene before the booster takes effect.
  const Engine::Vec3 origin{0, 0, 0};
  if (has(BoosterType::Acceleration)) {
    _c.Log.InfoF("Start booster {0}", ToString(BoosterType::Acceleration));
    if (_c.AdditionalWorkers) co_await _c.AdditionalWorkers->Show(origin, BoosterType::Acceleration);
    const float multiplier = _settings.AccelerationMultiplier;
    ApplyToObjects(BoosterType::Acceleration, {BoosterArgument(multiplier)});
    // Workers and bars get the factor directly, besides the objects served by ApplyToObjects.
    if (_c.Workers)
      for (auto* worker : _c.Workers->GetAllWorkers())
        if (auto* facade = dynamic_cast<Entities::Workers::IWorkerFacade*>(worker)) facade->SetSpeedMultiplier(multiplier);
    if (_c.Bars) _c.Bars->SetBoosterMultiplier(multiplier);
    co_await Engine::NextFrame{};
  }
  if (has(BoosterType::StartPack)) {
    _c.Log.InfoF("Start booster {0}", ToString(BoosterType::StartPack));
    if (_c.AdditionalWorkers) co_await _c.AdditionalWorkers->Show(origin, BoosterType::StartPack);
    std::vector<BoosterArgument> args;
    // One argument per authored stack, so a pack of two stacks reaches every provider as a single
    // call with two arguments.
    for (const auto& stack : _settings.StartPack) args.emplace_back(stack);
    ApplyToObjects(BoosterType::StartPack, args);
    co_await Engine::NextFrame{};
  }
  if (has(BoosterType::UpgradeBuildings)) {
    _c.Log.InfoF("Start booster {0}", ToString(BoosterType::UpgradeBuildings));
    if (_c.Buildings) {
      for (auto* building : _c.Buildings->GetAllBoosterProvider()) {
        // All at once; each building takes its upgrade when its own effect ends.
        auto apply = [building] { building->AppliedBooster(BoosterType::UpgradeBuildings, {}); };
        // Started without awaiting, so the buildings' effects overlap; the handles let Dispose
        // stop them.
        if (_c.UpgradeBuilding)
          _upgrades.push_back(_c.Async.StartRoutine(_c.UpgradeBuilding->Show(*building, apply)));
        else
          apply();
      }
    }
    // A fixed wait, not tied to the effects: it also passes when there are no buildings, and an
    // effect that takes longer goes on after the stop signal.
    co_await Engine::Seconds{4};
  }
  // Cleared before firing, so that code reached through the signal finds no handle to this
  // finishing routine.
  _coroutine = {};
  _c.SignalBus.Fire(Signals::BoostersStopAppliedSignal{});
}

}  // namespace Game::Managers::BoosterManager
