/*
 * Decides when a shared site is outlined and in which colour. The base handler keeps the flags for
 * path, drag, workers and resources; this one combines them with the number of workers now on the
 * site. A change in free workers or the end of a task-cancelling bonus leads back to CheckOutline,
 * which shows or hides the outline.
 */
#include "objects/SeveralWorker/SeveralWorkerOutlineHandler.h"

#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/StopBonusSignal.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Entities::Interactable::Handlers {

using Enums::EWorkerType;

void SeveralWorkerOutlineHandler::Bind(DI::Container& container, Interfaces::IWorkerHandlerProvider& site) {
  // The site is captured by reference, so it must still exist when the container makes the
  // handler.
  BindHandler<SeveralWorkerOutlineHandler, OutlineHandler>(container, [&site](DI::Resolver&) {
    return std::tuple<Interfaces::IWorkerHandlerProvider&>(site);
  });
}

SeveralWorkerOutlineHandler::SeveralWorkerOutlineHandler(
    DI::SignalBus* signalBus, Interfaces::IOutlineProvider& outlineProvider, Effects::IFXOutlineManager* outlineManager,
    Interfaces::IBalanceSettingsProvider& balanceSettingsProvider,
    Managers::ResourceManager::ResourceManager* resourceManager, Managers::WorkerManager::WorkerManager* workerManager,
    Managers::TaskManager::TaskManager* taskManager, IDroppableTarget* droppableTarget,
    Interfaces::IWorkerHandlerProvider& workerHandlerProvider)
    : OutlineHandler(signalBus, outlineProvider, outlineManager, balanceSettingsProvider, resourceManager, workerManager,
                     taskManager, droppableTarget),
      _workerHandlerProvider(workerHandlerProvider) {}

void SeveralWorkerOutlineHandler::Initialize() {
  OutlineHandler::Initialize();
  using Managers::BonusManager::Signals::StopBonusSignal;
  if (_signalBus && _signalBus->IsDeclared<StopBonusSignal>())
    _stopBonus = _signalBus->Subscribe<StopBonusSignal>([this](const StopBonusSignal& signal) {
      if (signal.BonusType == Managers::BonusManager::BonusType::CancelTask) CheckOutline();
    });
}

void SeveralWorkerOutlineHandler::Dispose() {
  // Assigning an empty subscription drops the old one, so its callback, which holds this, is no
  // longer called once the base is disposed.
  _stopBonus = DI::Subscription{};
  OutlineHandler::Dispose();
}

void SeveralWorkerOutlineHandler::CheckOutline() {
  const int working = _workerHandlerProvider.GetCurrentWorkerCount();
  // If the site takes 3 workers, it can be outlined with 0 to 2 at work and is hidden at 3. With 1
  // at work it is green even without resources; with 0, missing resources make it red.
  const bool shown = _isPathAvailable && _outlineProvider.IsShowingOutline() && !_isDraged && _isWorkerAvailable &&
                     _isWorkerPathAvailable && working < GetWorkerCount();
  if (!_outlineManager) return;
  if (shown)
    _outlineManager->Show(_outlineProvider, working > 0 || _isResourcesAvailable ? Effects::EOutlineType::Green
                                                                                 : Effects::EOutlineType::Red);
  else
    _outlineManager->Hide(_outlineProvider);
}

void SeveralWorkerOutlineHandler::CheckWorkerAvailable(EWorkerType worker) {
  const EWorkerType type = GetWorkerType();
  // News of another worker type changes nothing here, and a site worked by the Player type skips
  // this check altogether.
  if (type == EWorkerType::Player || worker != type) return;
  // Without a manager the flag keeps its last value.
  if (_workerManager) _isWorkerAvailable = _workerManager->HasFreeWorkers(type, 1);
  CheckOutline();
}

}  // namespace Game::Entities::Interactable::Handlers
