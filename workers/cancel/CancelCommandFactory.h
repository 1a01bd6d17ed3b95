#pragma once
#include <memory>

#include "kernel/Tasks/ECancelCommandType.h"
#include "platform/di/IFactory.h"

namespace DI {
class SignalBus;
}
namespace Game::Entities::Workers {
class IWorker;
}
namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Managers::CancelManager {

class CancelCommand;
class TaskCancelCommand;
class HoldCancelCommand;
class MoveCancelCommand;
class ManyWorkerCancelCommand;
class AdditionalWorkerCancelCommand;
class UncancelCommand;

// Makes the undo command of an order, complete, then announces it (CancelCommandCreatedSignal, which
// puts it on the undo stack and fires UpdateBonusSignal) before returning it.
class CancelCommandFactory final {
 public:
  using IWorker = Entities::Workers::IWorker;
  using TaskPtr = std::shared_ptr<TaskManager::Task>;
  template <typename T>
  using TaskFactory = DI::IFactory<T, IWorker&, TaskPtr>;
  template <typename T>
  using WorkerFactory = DI::IFactory<T, IWorker&>;

  CancelCommandFactory(WorkerFactory<MoveCancelCommand>& moveCancelCommandFactory,
                       TaskFactory<TaskCancelCommand>& taskCancelCommandFactory,
                       TaskFactory<HoldCancelCommand>& holdCancelCommandFactory,
                       WorkerFactory<ManyWorkerCancelCommand>& manyWorkerCancelCommandFactory,
                       WorkerFactory<AdditionalWorkerCancelCommand>& additionalWorkerCancelCommandFactory,
                       WorkerFactory<UncancelCommand>& uncancelCommandFactory, DI::SignalBus& signalBus);

  // `task` is read by Task and Hold only. A value outside ECancelCommandType throws.
  std::shared_ptr<CancelCommand> Create(ECancelCommandType type, IWorker& worker, TaskPtr task = nullptr);

 private:
  WorkerFactory<MoveCancelCommand>& _moveCancelCommandFactory;
  TaskFactory<TaskCancelCommand>& _taskCancelCommandFactory;
  TaskFactory<HoldCancelCommand>& _holdCancelCommandFactory;
  WorkerFactory<ManyWorkerCancelCommand>& _manyWorkerCancelCommandFactory;
  WorkerFactory<AdditionalWorkerCancelCommand>& _additionalWorkerCancelCommandFactory;
  WorkerFactory<UncancelCommand>& _uncancelCommandFactory;
  DI::SignalBus& _signalBus;
};

}  // namespace Game::Managers::CancelManager
