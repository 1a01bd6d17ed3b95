/*
 * Remembers which targets count as having a cancel button and logs each change instead of drawing
 * anything. The constructor subscribes to the signals that end a button's life, and Spawn adds
 * entries. Remove and the end-of-level handler both go through RemoveAt, so removals are logged in
 * one place. Dispose empties the list without logging.
 */
#include "hud/CancelButtonStandIn/CancelButtonStandIn.h"

#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"

namespace Game::UI {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;
using Managers::TaskManager::Signals::TaskRemovedSignal;

CancelButtonStandIn::CancelButtonStandIn(DI::SignalBus& signalBus, Engine::ILog& log) : _log(log) {
  // On a bus that does not declare the signal the subscription stays default-constructed, and
  // entries then leave only by the other routes.
  if (signalBus.IsDeclared<TaskRemovedSignal>())
    _taskRemoved = signalBus.Subscribe<TaskRemovedSignal>([this](const TaskRemovedSignal& signal) {
      if (auto* target = signal.Task ? signal.Task->GetTarget() : nullptr) Remove(*target);
    });
  if (signalBus.IsDeclared<GameStateChangedSignal>())
    _gameStateChanged = signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& signal) {
      // Other states leave the list alone. The loop takes the last entry each time, so three
      // entries go as indexes 2, 1, 0 and are logged in reverse spawn order.
      if (signal.NewGameState != GameState::Victory && signal.NewGameState != GameState::GameOver) return;
      while (!_shown.empty()) RemoveAt(_shown.size() - 1);
    });
}

void CancelButtonStandIn::Spawn(ITaskTarget& target) {
  for (const Shown& shown : _shown)
    if (shown.Target == &target && shown.Object) return;
  Engine::GameObject& object = target.GetSceneObject();
  _shown.push_back({&target, Engine::Handle<Engine::GameObject>(&object)});
  _log.Info("CancelButtonStandIn: cancel button over " + object.Path());
}

void CancelButtonStandIn::Remove(ITaskTarget& target) {
  for (size_t i = 0; i < _shown.size(); ++i)
    if (_shown[i].Target == &target) {
      RemoveAt(i);
      return;
    }
}

void CancelButtonStandIn::RemoveAt(size_t index) {
  // A copy, not a reference: the erase below would leave a reference pointing at the next entry or
  // past the end.
  const Shown shown = _shown[index];
  _shown.erase(_shown.begin() + static_cast<std::ptrdiff_t>(index));
  // An object destroyed in the meantime has no path to log, so its entry goes silently.
  if (Engine::GameObject* object = shown.Object.Get())
    _log.Info("CancelButtonStandIn: cancel button over " + object->Path() + " removed");
}

// Entries whose object has been destroyed are skipped, so the result can be shorter than the list.
std::vector<Engine::GameObject*> CancelButtonStandIn::GetShown() const {
  std::vector<Engine::GameObject*> objects;
  for (const Shown& shown : _shown)
    if (Engine::GameObject* object = shown.Object.Get()) objects.push_back(object);
  return objects;
}

void CancelButtonStandIn::Dispose() {
  _taskRemoved.Unsubscribe();
  _gameStateChanged.Unsubscribe();
  _shown.clear();
}

}  // namespace Game::UI
