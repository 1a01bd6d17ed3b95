/*
 * Keeps the undo commands in a vector whose back is the newest, and changes it in answer to
 * signals. A created command is pushed, a freed worker takes one command off, and the start of the
 * cancel bonus pops from the back until one command has run. Tick lets the commands age, and
 * IsAviability asks them whether at least one can still be undone.
 */
#include "workers/cancel/CancelManager.h"

#include <algorithm>

#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/StartBonusSignal.h"
#include "rules/BonusManager/Signals/StopBonusSignal.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "workers/cancel/CancelCommand.h"
#include "workers/cancel/Signals/CancelCommandCreatedSignal.h"

namespace Game::Managers::CancelManager {

using BonusManager::BonusType;

CancelManager::CancelManager(DI::SignalBus& signalBus) : _signalBus(signalBus) {
  _created = _signalBus.Subscribe<Signals::CancelCommandCreatedSignal>(
      [this](const Signals::CancelCommandCreatedSignal& s) { OnCancelCommandCreated(s.CancelCommand); });
  _workerFree = _signalBus.Subscribe<WorkerManager::Signals::WorkerFreeSignal>(
      [this](const WorkerManager::Signals::WorkerFreeSignal& s) { OnWorkerFree(s.Worker); });
  _startBonus = _signalBus.Subscribe<BonusManager::Signals::StartBonusSignal>(
      [this](const BonusManager::Signals::StartBonusSignal& s) {
        // The start signal is shared by bonus types, so the others are filtered out here.
        if (s.BonusType == BonusType::CancelTask) OnStartBonus();
      });
}

// The callbacks capture this, so they must be unsubscribed before the manager is destroyed.
void CancelManager::Dispose() {
  _created.Unsubscribe();
  _workerFree.Unsubscribe();
  _startBonus.Unsubscribe();
}

void CancelManager::Tick() {
  // A command's tick may announce itself; the stack may change meanwhile.
  const auto commands = _stackCommands;
  for (const auto& command : commands) command->Tick();
}

bool CancelManager::IsAviability() const {
  return std::any_of(_stackCommands.begin(), _stackCommands.end(),
                     [](const std::shared_ptr<CancelCommand>& c) { return c->IsPossible(); });
}

void CancelManager::AnnounceChange() {
  _signalBus.Fire(BonusManager::Signals::UpdateBonusSignal{BonusType::CancelTask});
}

void CancelManager::OnCancelCommandCreated(const std::shared_ptr<CancelCommand>& command) {
  if (!command) return;
  _stackCommands.push_back(command);
  AnnounceChange();
}

void CancelManager::OnWorkerFree(const void* worker) {
  // The search starts at the front: with commands for workers A, B, A, freeing A removes the first
  // and keeps the last. Addresses are compared and the worker is not dereferenced, so the signal
  // must carry the same IWorker pointer the command holds.
  auto it = std::find_if(_stackCommands.begin(), _stackCommands.end(),
                         [&](const std::shared_ptr<CancelCommand>& c) { return c->GetWorker() == worker; });
  if (it == _stackCommands.end()) return;
  _stackCommands.erase(it);
  AnnounceChange();
}

void CancelManager::OnStartBonus() {
  while (!_stackCommands.empty()) {
    // Off the stack before it runs, so what it fires sees the stack without it.
    std::shared_ptr<CancelCommand> command = std::move(_stackCommands.back());
    _stackCommands.pop_back();
    // Commands that cannot be undone are dropped on the way down: with Move (possible), Hold
    // (expired), Uncancel (newest), the last two are discarded and Move runs.
    if (!command->IsPossible()) continue;
    // This may fire WorkerFreeSignal and come back into OnWorkerFree, which edits the stack; the
    // loop holds no iterator and ends right after. If nothing could be undone, the stop below is
    // still sent.
    command->Execute();
    break;
  }
  // Queued: the bonus hears its stop after it has marked itself started, whoever subscribed first.
  _signalBus.FireQueued(BonusManager::Signals::StopBonusSignal{BonusType::CancelTask});
}

}  // namespace Game::Managers::CancelManager
