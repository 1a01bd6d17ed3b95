#pragma once
#include <memory>

#include "platform/core/Object.h"
#include "platform/di/ITickable.h"
#include "workers/cancel/ICommand.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
class ITime;
}  // namespace Engine
namespace Game::Entities::Workers {
class IWorker;
}
namespace Game::Managers::TaskManager {
class Task;
class TaskManager;
}  // namespace Game::Managers::TaskManager
namespace Game::Analytics {
class IGameAnalyticsGroup;
class AnalyticsGlobalContext;
}  // namespace Game::Analytics

namespace Game::Managers::CancelManager {

// The undo of one order: which worker it went to, whether it can still be undone, and how. The undo
// stack ticks it (the container does not). Announced by the factory once it is complete.
class CancelCommand : public ICommand, public DI::ITickable {
 public:
  using IWorker = Entities::Workers::IWorker;

  CancelCommand(DI::SignalBus& signalBus, IWorker& worker);

  void Tick() override {}
  bool IsPossible() const override { return true; }
  void Execute() override {}
  IWorker* GetWorker() const { return _worker; }

 protected:
  // Calls the worker off (it drops its task and heads home), then tells everyone it is free.
  void CallOffWorker();
  bool IsWorkerAlive() const { return _workerObject.IsAlive(); }
  void AnnounceExpired();

  DI::SignalBus& _signalBus;
  IWorker* _worker;
  Engine::Handle<Engine::GameObject> _workerObject;
};

// Undoes a task order: asks the task manager for a checked cancel, and reports it whatever it answers.
class TaskCancelCommand : public CancelCommand {
 public:
  TaskCancelCommand(DI::SignalBus& signalBus, IWorker& worker, std::shared_ptr<TaskManager::Task> task,
                    TaskManager::TaskManager& taskManager, Analytics::IGameAnalyticsGroup& gameAnalytics,
                    Analytics::AnalyticsGlobalContext& analyticsGlobalContext);
  bool IsPossible() const override;
  void Execute() override;

 protected:
  std::shared_ptr<TaskManager::Task> _currentTask;
  TaskManager::TaskManager& _taskManager;
  Analytics::IGameAnalyticsGroup& _gameAnalytics;
  Analytics::AnalyticsGlobalContext& _analyticsGlobalContext;
};

// A task order that can be undone only within 10 s of real time after the task was made.
class HoldCancelCommand final : public TaskCancelCommand {
 public:
  HoldCancelCommand(DI::SignalBus& signalBus, IWorker& worker, std::shared_ptr<TaskManager::Task> task,
                    TaskManager::TaskManager& taskManager, Analytics::IGameAnalyticsGroup& gameAnalytics,
                    Analytics::AnalyticsGlobalContext& analyticsGlobalContext, const Engine::ITime& time);
  void Tick() override;
  bool IsPossible() const override { return _isPossible; }

 private:
  const Engine::ITime& _time;
  bool _isPossible = true;
};

// A worker sent somewhere (or the additional worker's order): undone by calling the worker off,
// within 10 s of real time after the order.
class MoveCancelCommand : public CancelCommand {
 public:
  MoveCancelCommand(DI::SignalBus& signalBus, IWorker& worker, const Engine::ITime& time);
  void Tick() override;
  bool IsPossible() const override { return _isPossible; }
  void Execute() override { CallOffWorker(); }

 private:
  const Engine::ITime& _time;
  float _createTime;
  bool _isPossible = true;
};

class AdditionalWorkerCancelCommand final : public MoveCancelCommand {
 public:
  using MoveCancelCommand::MoveCancelCommand;
};

// A worker on a many-worker task: called off, at any time.
class ManyWorkerCancelCommand final : public CancelCommand {
 public:
  using CancelCommand::CancelCommand;
  void Execute() override { CallOffWorker(); }
};

// An order that cannot be undone; it only keeps its worker's place on the stack.
class UncancelCommand final : public CancelCommand {
 public:
  using CancelCommand::CancelCommand;
  bool IsPossible() const override { return false; }
};

}  // namespace Game::Managers::CancelManager
