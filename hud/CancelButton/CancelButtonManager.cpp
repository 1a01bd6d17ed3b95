/*
 * Keeps a map from each task target to the pooled cancel button showing for it. Spawn takes a
 * button from the pool and gives it its services. The subscriptions made in Initialize give
 * buttons back when a task is removed or the level ends. Every removal goes through the pointer
 * overload of Remove, so map entry and button are dropped together.
 */
#include "hud/CancelButton/CancelButtonManager.h"

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/di/SignalBus.h"

namespace Game::UI {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;
using Managers::TaskManager::Signals::TaskRemovedSignal;

CancelButtonManager::CancelButtonManager(CancelButtonPool& cancelButtonPool, DI::SignalBus& signalBus,
                                         Services services)
    : _cancelButtonPool(cancelButtonPool), _signalBus(signalBus), _services(services) {}

CancelButtonManager::~CancelButtonManager() = default;

void CancelButtonManager::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<TaskRemovedSignal>([this](const TaskRemovedSignal& s) {
    if (auto* target = s.Task ? s.Task->GetTarget() : nullptr) Remove(*target);
  }));
  _subscriptions.push_back(_signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    if (s.NewGameState == GameState::GameOver || s.NewGameState == GameState::Victory) RemoveAll();
  }));
}

void CancelButtonManager::Spawn(ITaskTarget& target) {
  // A destroyed button also reads as null here, so its target gets a new one and the stale handle
  // is overwritten.
  if (Find(target)) return;
  CancelButton& button = _cancelButtonPool.Spawn(&target);
  // Services are handed over on every spawn, reused buttons included, but only after the pool's
  // Spawn has returned.
  button.Construct(_services.SaveManager, _services.GameAnalytics, _services.AnalyticsGlobalContext,
                   _services.TaskManager);
  _cancelButtons[&target] = Engine::Handle<Engine::Component>(&button);
}

void CancelButtonManager::Remove(ITaskTarget& target) { Remove(&target); }

void CancelButtonManager::Remove(const ITaskTarget* target) {
  auto it = _cancelButtons.find(target);
  if (it == _cancelButtons.end()) return;
  auto* button = static_cast<CancelButton*>(it->second.Get());
  // Erased before the despawn, so a nested Remove for the same target finds nothing and returns.
  _cancelButtons.erase(it);
  // A button that is gone or already back in the pool is not despawned again.
  if (button && _cancelButtonPool.IsActive(*button)) _cancelButtonPool.Despawn(*button);
}

// Each pass erases the first entry, even one whose button is gone, so the loop ends; begin() is
// read afresh because Remove invalidates the iterator.
void CancelButtonManager::RemoveAll() {
  while (!_cancelButtons.empty()) Remove(_cancelButtons.begin()->first);
}

void CancelButtonManager::Dispose() {
  _subscriptions.clear();
  RemoveAll();
}

CancelButton* CancelButtonManager::Find(const ITaskTarget& target) const {
  auto it = _cancelButtons.find(&target);
  return it == _cancelButtons.end() ? nullptr : static_cast<CancelButton*>(it->second.Get());
}

}  // namespace Game::UI
