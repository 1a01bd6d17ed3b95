/*
 * Turns task status signals into bars and runs each bar's countdown. A Running signal leads to
 * Start, which takes a bar from the pool and records it with its time; Tick lowers that time and
 * updates the fill; a Finished or Cancelled signal, the end of the level or Dispose gives the bar
 * back through Stop. All of these share _currentBars, which holds at most one entry for a task. A
 * countdown that reaches zero does not remove its bar; it stays full until Stop.
 */
#include "hud/InteractionBar/InteractionBarManager.h"

#include <algorithm>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/ITaskStateProvider.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::InteractionBar {

using Managers::GameManager::GameState;
using Managers::TaskManager::ETaskStatus;

float InteractionBarManager::TimeoutData::GetProgress() const {
  // The negated comparison also catches NaN. Otherwise the fill is the share of time used: with
  // MaxTimeout 4 and Timeout 1 it is 1 - 1/4 = 0.75, and a Timeout below zero is held at 1.
  if (!(MaxTimeout > 0)) return 1;
  return std::clamp(1 - Timeout / MaxTimeout, 0.0f, 1.0f);
}

InteractionBarManager::InteractionBarManager(InteractionBarPool* pool, DI::SignalBus* signalBus,
                                             const Engine::ITime* time, Managers::GameManager::IGameManager* gameManager,
                                             Managers::GameManager::GamePauseManager* gamePauseManager)
    : _pool(pool), _signalBus(signalBus), _time(time), _gameManager(gameManager), _gamePauseManager(gamePauseManager) {}

void InteractionBarManager::Initialize() {
  // Without a pool nothing subscribes, so Start is not reached and can use _pool unchecked.
  if (!_pool || !_signalBus) return;
  namespace TaskSignals = Managers::TaskManager::Signals;
  _subscriptions.push_back(_signalBus->Subscribe<TaskSignals::TaskStatusChangedSignal>([this](const TaskSignals::TaskStatusChangedSignal& s) {
    if (!s.Task || !s.Task->GetTarget()) return;
    // Several-worker sites have bars of their own.
    if (!s.Task->GetTarget()->IsAllWorkersAtOnce()) return;
    if (s.ETaskStatus == ETaskStatus::Running)
      Start(s.Task);
    else if (s.ETaskStatus == ETaskStatus::Finished || s.ETaskStatus == ETaskStatus::Cancelled)
      Stop(s.Task.get());
  }));
  using Managers::GameManager::Signals::GameStateChangedSignal;
  _subscriptions.push_back(_signalBus->Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    if (s.NewGameState == GameState::GameOver || s.NewGameState == GameState::Victory) RemoveAll();
  }));
}

void InteractionBarManager::Dispose() {
  // Dropping the subscriptions first keeps a later signal from starting a bar after RemoveAll has
  // emptied the list.
  _subscriptions.clear();
  RemoveAll();
}

void InteractionBarManager::Start(const std::shared_ptr<Managers::TaskManager::Task>& task) {
  Managers::TaskManager::ITaskTarget* target = task->GetTarget();
  // The length is 1 unless the target's balance settings give another, and a borrowed ToolBox sets
  // it back to 1 whatever they say: an InteractionTime of 5 becomes 1.
  float time = 1;
  if (auto* balance = dynamic_cast<Entities::Interactable::Interfaces::IBalanceSettingsProvider*>(target))
    if (const auto* settings = balance->GetBalanceSettings()) time = settings->InteractionTime;
  const auto& borrowed = task->GetBorrowedResources();
  if (std::any_of(borrowed.begin(), borrowed.end(),
                  [](const Entities::ResourceStack& s) { return s.ResourceType == Entities::Enums::EResourceType::ToolBox; }))
    time = 1;
  if (!(time > 0)) return;
  // A second start of a task that has a bar replaces it.
  Stop(task.get());
  InteractionBar& bar = _pool->Spawn(target);
  // Both times start equal, so progress begins at 0; the shared pointer keeps the task alive while
  // its entry exists.
  _currentBars.push_back({&bar, {time, time, task}});
}

void InteractionBarManager::Stop(const Managers::TaskManager::Task* task) {
  auto it = std::find_if(_currentBars.begin(), _currentBars.end(),
                         [task](const Entry& e) { return e.Data.Task.get() == task; });
  if (it == _currentBars.end()) return;
  // The bar's pointer is copied out because erase destroys the entry that holds it.
  InteractionBar* bar = it->Bar;
  _currentBars.erase(it);
  _pool->Despawn(*bar);
}

void InteractionBarManager::RemoveAll() {
  while (!_currentBars.empty()) Stop(_currentBars.back().Data.Task.get());
}

void InteractionBarManager::Tick() {
  if (_currentBars.empty() || !_time) return;
  const bool paused = _gamePauseManager && _gamePauseManager->IsPaused();
  // While paused only the boosters' start runs its bars on.
  if (paused && !(_gameManager && _gameManager->GetCurrentState() == GameState::BoosterApplying)) return;
  const float dt = _time->DeltaTime();
  for (Entry& entry : _currentBars) {
    // With a length of 4, a frame of 0.5 and a multiplier of 2, Timeout falls from 4 to 3 and the
    // bar shows 0.25. The multiplier is read anew on each tick, so a change of rate affects only
    // the time still to come.
    entry.Data.Timeout -= dt * entry.Data.Task->GetTotalMultiplier();
    entry.Bar->SetProgress(entry.Data.GetProgress());
  }
}

InteractionBar* InteractionBarManager::Find(const Managers::TaskManager::Task& task) const {
  for (const Entry& entry : _currentBars)
    if (entry.Data.Task.get() == &task) return entry.Bar;
  return nullptr;
}

const InteractionBarManager::TimeoutData* InteractionBarManager::TimeoutOf(const Managers::TaskManager::Task& task) const {
  for (const Entry& entry : _currentBars)
    if (entry.Data.Task.get() == &task) return &entry.Data;
  return nullptr;
}

}  // namespace Game::UI::InteractionBar
