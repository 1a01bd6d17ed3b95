#pragma once
#include <memory>

#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Workers/IWorker.h"

// Quiet answers for the parts of the worker and task-target contracts that a test stand-in does not
// care about; the stand-in overrides what its test reads.
namespace KernelTest {

template <typename Base = Game::Entities::Workers::IWorker>
class WorkerDefaults : public Base {
 public:
  Game::Entities::Enums::EWorkerState GetWorkerState() const override { return Game::Entities::Enums::EWorkerState::Free; }
  void SetWorkerType(Game::Entities::Enums::EWorkerType) override {}
  void RunTask(std::shared_ptr<Game::Managers::TaskManager::Task>) override {}
  void GoToSpawnPoint(Engine::Vec3) override {}
  void CancelTask() override {}
  std::shared_ptr<Game::Managers::TaskManager::Task> GetCurrentTask() const override { return nullptr; }
  float GetLastTimeCurrentTask() const override { return 3.4028235e38f; }
  float GetSpeed() const override { return 1; }
  Game::Entities::Interactable::Components::IconStack GetIconStack() const override { return {}; }
  bool IsWorkerBlocked() const override { return false; }
  bool IsWorkerInBuilding() const override { return false; }
  void BuildingRegister(Game::Managers::BuildingManager::Interfaces::IWorkerProviderBuilding&) override {}
  void WorkerEnter() override {}
  void WorkerExit() override {}
  void Scary() override {}
  float GetInteractMultiplier() const override { return 1; }
};

template <typename Base = Game::Managers::TaskManager::ITaskTarget>
class TaskTargetDefaults : public Base {
 public:
  Game::Entities::Enums::EHandleType GetHandleType() const override { return Game::Entities::Enums::EHandleType::Tap; }
  int GetWorkerCount() const override { return 1; }
  bool IsAllWorkersAtOnce() const override { return false; }
  Game::Managers::CancelManager::ECancelCommandType GetCancelType() const override {
    return Game::Managers::CancelManager::ECancelCommandType::Task;
  }
  bool IsCheckPathToTarget() const override { return false; }
};

}  // namespace KernelTest

#include <string>

#include "kernel/Interactable/IInteractableTarget.h"

namespace KernelTest {

// The worker-object contract with nothing to say: open, available, no pipeline of its own, path and
// light open; the deadlock and working answers follow the fake's own. The fake answers GetSceneObject.
template <typename Base = Game::Entities::Interactable::IInteractableTarget>
class InteractableDefaults : public Base {
 public:
  void OnInteractionStarted() override {}
  void OnInteractionProcessed(const std::string&) override {}
  void OnInteractionFinished(int) override {}
  bool IsInteractable() const override { return true; }
  bool IsAvailable() const override { return true; }
  bool IsPathAvailable() const override { return true; }
  bool IsAvailableForDeadlockManager() const override { return this->IsAvailable(); }
  bool IsInteractableOrWorking() const override { return this->IsInteractable(); }
  bool IsInteractableOrWorkingForDeadlockManager() const override { return this->IsInteractableOrWorking(); }
  bool IsProvideCustomPipeline() const override { return false; }
  void ProvisionCustomPipeline(Game::AI::AIController&, Game::Managers::TaskManager::Task&,
                               Game::Entities::Workers::IAIFacade&, float, bool) override {}
  void OnInteractionCancelled() override {}
  bool IsLightAvailable() const override { return true; }
};

}  // namespace KernelTest
