/*
 * Keeps a cached answer to whether the task manager finds a path home for the building. Initialize
 * ties one recalculation to three signals on the bus, and each signal overwrites the flag with a
 * fresh answer. Initialize computes nothing itself, so readers get false until the first of those
 * signals arrives. The callbacks hold a bare this, and Dispose ends their subscriptions.
 */
#include "objects/AviabilityHandler/BuildingPathAviabilityHandler.h"

#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::Handlers {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;

BuildingPathAviabilityHandler::~BuildingPathAviabilityHandler() = default;

void BuildingPathAviabilityHandler::Initialize() {
  if (!_signalBus) return;
  auto& bus = *_signalBus;
  // A signal the bus does not declare is skipped, and the others still refresh the flag.
  if (bus.IsDeclared<Managers::PathService::Signals::PathChangedSignal>())
    _subscriptions.push_back(bus.Subscribe<Managers::PathService::Signals::PathChangedSignal>([this] { Recalculate(); }));
  if (bus.IsDeclared<GameStateChangedSignal>())
    _subscriptions.push_back(bus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& signal) {
      // A change to another game state keeps the last answer.
      if (signal.NewGameState == GameState::Gameplay) Recalculate();
    }));
  if (bus.IsDeclared<Signals::StateChangedSignal>())
    _subscriptions.push_back(bus.Subscribe<Signals::StateChangedSignal>([this] { Recalculate(); }));
}

void BuildingPathAviabilityHandler::Dispose() {
  for (auto& subscription : _subscriptions) subscription.Unsubscribe();
  _subscriptions.clear();
}

void BuildingPathAviabilityHandler::Recalculate() { _isPathAvailable = _taskManager.CheckPathHomeAvailable(_taskTarget); }

}  // namespace Game::Entities::Interactable::Handlers
