#pragma once
// A worker for the objects' level scene tests: the real AI queue, walking and view parts of a worker
// composed in its own scope from a test template, doing what the real worker will with a task: walk
// to the object, work it for its interaction time (a test step in place of the real interaction
// step), walk home and give what it carried to the stock.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Tasks/ETaskStatus.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/IInjectable.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/Resolver.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/workers/AIFakes.h"
#include "tests/workers/WalkerPrefab.h"
#include "workers/ai/AIController.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/tasks/TaskManager.h"
#include "workers/worker/WorkerBindings.h"

namespace ObjectsSceneTest {

using Game::Entities::Enums::EWorkerState;
using Game::Entities::Enums::EWorkerType;
using Game::Managers::TaskManager::ETaskStatus;
using TaskPtr = std::shared_ptr<Game::Managers::TaskManager::Task>;

// The interaction, as the real worker's step will do it: started, counted down for the object's
// interaction time on scaled frame time, finished with multiplier 1 and the task set Finished.
class TestInteractStep final : public Game::AI::AITask {
 public:
  TestInteractStep(TaskPtr task, Game::Managers::TaskManager::TaskManager& tasks, const Engine::ITime& time)
      : _task(std::move(task)), _tasks(tasks), _time(time) {}
  void Start(Game::Entities::Workers::IAIFacade&) override {
    _isRunning = true;
    auto* target = Target();
    if (!target) return;
    auto* balance = dynamic_cast<Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider*>(_task->GetTarget());
    _left = balance && balance->GetBalanceSettings() ? balance->GetBalanceSettings()->InteractionTime : 0;
    _tasks.SetTaskStatus(_task, ETaskStatus::Running);
    target->OnInteractionStarted();
  }
  bool Tick(Game::Entities::Workers::IAIFacade&) override {
    auto* target = Target();
    if (!target) return true;
    _left -= _time.DeltaTime();
    if (_left > 0) return false;
    target->OnInteractionFinished(1);
    _tasks.SetTaskStatus(_task, ETaskStatus::Finished);
    return true;
  }
  float LastTime() const override { return _left; }

 private:
  Game::Entities::Interactable::IInteractableTarget* Target() const {
    return dynamic_cast<Game::Entities::Interactable::IInteractableTarget*>(_task->GetTarget());
  }
  TaskPtr _task;
  Game::Managers::TaskManager::TaskManager& _tasks;
  const Engine::ITime& _time;
  float _left = 0;
};

// The worker on the template's root: its facade for the AI steps and the worker the registry sees.
class TestLevelWorker final : public Engine::Component,
                              public Game::Entities::Workers::IAIFacade,
                              public KernelTest::WorkerDefaults<>,
                              public Context::IInjectable {
 public:
  static inline const Engine::ITime* Time = nullptr;
  Game::Entities::Workers::IAIMovementController* Movement = nullptr;
  Game::Entities::Workers::IAIViewController* View = nullptr;
  Game::Entities::Workers::IAIAnimationController* Animation = nullptr;
  Game::AI::AIController* Queue = nullptr;
  Game::Managers::TaskManager::TaskManager* Tasks = nullptr;
  Game::Managers::ResourceManager::ResourceManager* Stock = nullptr;
  Game::AI::AIMoveToObjectTask::Factory* Moves = nullptr;
  Engine::GameObject* Home = nullptr;
  EWorkerState State = EWorkerState::Free;
  TaskPtr Current;

  void Construct(DI::Resolver& r) override {
    Movement = &r.Resolve<Game::Entities::Workers::IAIMovementController>();
    View = &r.Resolve<Game::Entities::Workers::IAIViewController>();
    Animation = &r.Resolve<Game::Entities::Workers::IAIAnimationController>();
    Queue = &r.Resolve<Game::AI::AIController>();
    Tasks = &r.Resolve<Game::Managers::TaskManager::TaskManager>();
    Stock = &r.Resolve<Game::Managers::ResourceManager::ResourceManager>();
    Moves = &r.Resolve<Game::AI::AIMoveToObjectTask::Factory>();
  }
  Game::Entities::Workers::IAIMovementController& GetMovementController() override { return *Movement; }
  Game::Entities::Workers::IAIViewController& GetViewController() override { return *View; }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { return *Animation; }

  EWorkerType GetWorkerType() const override { return EWorkerType::Worker; }
  EWorkerState GetWorkerState() const override { return State; }
  TaskPtr GetCurrentTask() const override { return Current; }
  float GetLastTimeCurrentTask() const override { return Queue ? Queue->GetLastTimeCurrentTask() : 3.4028235e38f; }
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  void StartExitSequence(Engine::GameObject*) override {}

  // The first worker takes what the object will give as it sets off, and carries it home.
  void RunTask(TaskPtr task) override {
    State = EWorkerState::Busy;
    Current = task;
    auto* target = task->GetTarget();
    if (!target) return;
    auto* provider = dynamic_cast<Game::Interfaces::IResourceProvider*>(target);
    const auto carried = provider ? provider->GetDropResources().ResourceStacks : std::vector<Game::Entities::ResourceStack>{};
    Queue->PushTask(Moves->Create(target->GetSceneObject(), 0, true));
    Queue->PushTask(std::make_unique<TestInteractStep>(task, *Tasks, *Time));
    if (Home) Queue->PushTask(Moves->Create(*Home, 0, true));
    Queue->PushTask(std::make_unique<Game::AI::AIFunctionTask>([this, carried](Game::Entities::Workers::IAIFacade&) {
      Stock->Push(carried);
      State = EWorkerState::Free;
      Current = nullptr;
    }));
  }
};

// What a worker installer binds, with the test worker as the facade and a stand-in animation.
class TestLevelWorkerInstaller final : public DI::Installer {
 public:
  explicit TestLevelWorkerInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& c) override {
    Engine::GameObject& root = *_context.Owner;
    c.BindInterfacesAndSelfTo<TestLevelWorker, Game::Entities::Workers::IAIFacade>().FromInstance(
        *root.Get<TestLevelWorker>());
    c.BindInterfacesAndSelfTo<WorkersTest::FakeAnimation, Game::Entities::Workers::IAIAnimationController>().AsSingle();
    Game::Entities::Workers::WorkerBindings::BindTaskFactories(c, _context.Engine.Time());
    Game::Entities::Workers::WorkerBindings::BindWorkerView(c, root, {}, {});
    Game::Entities::Workers::WorkerBindings::BindAIController(c);
    Game::Entities::Workers::WorkerBindings::BindWorkerMovementController(c, root, 1.5f, 0.2f, _context.Engine.Time());
  }

 private:
  Context::InstallContext& _context;
};


// Registers the worker's types with the game before its level loads.
inline void RegisterTestWorker(Engine::Engine& engine, Context::InstallerRegistry& installers) {
  TestLevelWorker::Time = &engine.Time();
  engine.Registry().Register<TestLevelWorker>("TestLevelWorker");
  installers.Register<TestLevelWorkerInstaller>("TestLevelWorkerInstaller");
}

// A worker standing at `at`, made from the template with its own scope.
inline TestLevelWorker& MakeWorker(Engine::Engine& engine, Engine::Vec3 at, Engine::GameObject* home) {
  const auto prefab = WorkerTest::WalkerPrefab("Worker", "TestLevelWorkerInstaller", "TestLevelWorker", "tests/objects/worker");
  auto& object = engine.Builder().Instantiate(prefab, engine.GetWorld().FindByName("Level"), at);
  auto& worker = *object.Get<TestLevelWorker>();
  worker.Home = home;
  return worker;
}

}  // namespace ObjectsSceneTest
