/*
 * Turns an order type into a finished undo command through one of six injected factories, then
 * fires it on the signal bus and returns it. The signal and the caller share the same object, so
 * the command on the undo stack is the one the caller holds.
 */
#include "workers/cancel/CancelCommandFactory.h"

#include <stdexcept>

#include "platform/di/SignalBus.h"
#include "workers/cancel/CancelCommand.h"
#include "workers/cancel/Signals/CancelCommandCreatedSignal.h"

namespace Game::Managers::CancelManager {

// The factories and the bus are kept as references, so they must outlive this object.
CancelCommandFactory::CancelCommandFactory(
    WorkerFactory<MoveCancelCommand>& moveCancelCommandFactory, TaskFactory<TaskCancelCommand>& taskCancelCommandFactory,
    TaskFactory<HoldCancelCommand>& holdCancelCommandFactory,
    WorkerFactory<ManyWorkerCancelCommand>& manyWorkerCancelCommandFactory,
    WorkerFactory<AdditionalWorkerCancelCommand>& additionalWorkerCancelCommandFactory,
    WorkerFactory<UncancelCommand>& uncancelCommandFactory, DI::SignalBus& signalBus)
    : _moveCancelCommandFactory(moveCancelCommandFactory),
      _taskCancelCommandFactory(taskCancelCommandFactory),
      _holdCancelCommandFactory(holdCancelCommandFactory),
      _manyWorkerCancelCommandFactory(manyWorkerCancelCommandFactory),
      _additionalWorkerCancelCommandFactory(additionalWorkerCancelCommandFactory),
      _uncancelCommandFactory(uncancelCommandFactory),
      _signalBus(signalBus) {}

std::shared_ptr<CancelCommand> CancelCommandFactory::Create(ECancelCommandType type, IWorker& worker, TaskPtr task) {
  std::shared_ptr<CancelCommand> command;
  switch (type) {
    // Task and Hold hand the task over: the first asks it whether cancelling is ignored, the
    // second counts its time limit from the task's creation. Moving it is fine, as a single case
    // runs per call.
    case ECancelCommandType::Task:
      command = _taskCancelCommandFactory.Create(worker, std::move(task));
      break;
    case ECancelCommandType::Hold:
      command = _holdCancelCommandFactory.Create(worker, std::move(task));
      break;
    case ECancelCommandType::Move:
      command = _moveCancelCommandFactory.Create(worker);
      break;
    case ECancelCommandType::ManyWorker:
      command = _manyWorkerCancelCommandFactory.Create(worker);
      break;
    case ECancelCommandType::AdditionalWorker:
      command = _additionalWorkerCancelCommandFactory.Create(worker);
      break;
    case ECancelCommandType::Uncancel:
      command = _uncancelCommandFactory.Create(worker);
      break;
    // Throwing here leaves before the signal is fired, so no empty command is announced.
    default:
      throw std::logic_error("Code should not be reached");
  }
  // Announced only once complete, so the stack and the bonus see its real answers.
  _signalBus.Fire(Signals::CancelCommandCreatedSignal{command});
  return command;
}

}  // namespace Game::Managers::CancelManager
