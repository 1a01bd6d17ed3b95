/*
 * Gives tests a task world whose workers walk. WalkingWorld registers the component and its
 * installer under the names the prefab asks for, and Walker() instantiates that prefab. The
 * installer fills the worker's scope and Construct takes the collaborators from it, which has to
 * happen before the first order. Orders then enter through RunTask as steps on the queue; progress
 * goes back through SetTaskStatus and the busy and free signals, while RunUntil steps frames until
 * a test's condition holds.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/IInjectable.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/Resolver.h"
#include "tests/workers/AIFakes.h"
#include "tests/workers/TaskWorld.h"
#include "tests/workers/WalkerPrefab.h"
#include "workers/ai/AIController.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/ai/AITimeoutTask.h"
#include "workers/worker/WorkerBindings.h"
#include "workers/worker/WorkerMovementController.h"

// Level 0 in play with workers that do their orders for real: each is composed in a scope of its own
// from a small template, its AI queue runs the steps of an order and its movement controller walks
// the authored graph, so the times the task manager weighs are the queue's own and a worker's
// waypoint is where its walk took it.
namespace TasksTest {

// A worker that does what it is given. RunTask queues: report Preparing, walk onto the object's
// waypoint, report Running, work the object's interaction time, report Finished and become free.
// CancelTask drops the queue and walks home. Speed 1.5 units a second.
class WalkingWorker final : public Engine::Component,
                            public KernelTest::WorkerDefaults<>,
                            public Game::Entities::Workers::IAIFacade,
                            public Context::IInjectable {
 public:
  // The installer hands this to the movement controller, so tests can derive walk times from it: 3
  // units of path take about 2 s.
  static constexpr float WalkSpeed = 1.5f;

  // Also picks the building that CancelTask walks back to.
  EWorkerType Type = EWorkerType::Worker;
  EWorkerState State = EWorkerState::Free;
  TaskPtr Current;
  // Journal borrowed from the world; while it is null, runs and cancels are not written down.
  Journal* Notes = nullptr;

  // The pointers below are null until this has run, and the order methods use them unchecked.
  void Construct(DI::Resolver& r) override {
    _bus = &r.Resolve<DI::SignalBus>();
    _tasks = &r.Resolve<Game::Managers::TaskManager::TaskManager>();
    _buildings = &r.Resolve<Game::Managers::BuildingManager::BuildingManager>();
    _queue = &r.Resolve<Game::AI::AIController>();
    _movement = &r.Resolve<Game::Entities::Workers::WorkerMovementController>();
    _view = &r.Resolve<Game::Entities::Workers::IAIViewController>();
    _animation = &r.Resolve<Game::Entities::Workers::IAIAnimationController>();
    _walk = &r.Resolve<Game::AI::AIMoveToObjectTask::Factory>();
    _wait = &r.Resolve<Game::AI::AITimeoutTask::Factory>();
    _call = &r.Resolve<Game::AI::AIFunctionTask::Factory>();
  }

  EWorkerType GetWorkerType() const override { return Type; }
  EWorkerState GetWorkerState() const override { return State; }
  // Queues the whole order up front and returns; the steps do their work later, as the queue
  // reaches them. The reset comes first so that the new order does not wait behind the rest of an
  // old one or a walk home.
  void RunTask(TaskPtr task) override {
    _queue->Reset();
    // State and Current are set before the signal, so a handler that looks at the worker finds it
    // busy with the new task.
    State = EWorkerState::Busy;
    Current = task;
    if (Notes) Notes->push_back("run " + GetGameObject().Name());
    _bus->Fire(Game::Managers::WorkerManager::Signals::WorkerBusySignal{this});
    ITaskTarget* target = task->GetTarget();
    // With no target nothing is queued, so no step frees the worker: it stays Busy until
    // CancelTask or another RunTask.
    if (!target) return;
    // Stays 0 when the target provides no settings; the wait step is still queued, with a time of
    // 0.
    float work = 0;
    if (auto* provider = dynamic_cast<Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider*>(target))
      if (const auto* settings = provider->GetBalanceSettings()) work = settings->InteractionTime;
    // The steps hold the task weakly, so the queue does not keep it alive; Current does. A report
    // whose task is gone by its turn is skipped.
    std::weak_ptr<Task> order = task;
    // Builds a step and reports nothing yet: the status is fixed now, SetTaskStatus is called when
    // the step runs.
    auto report = [this, order](ETaskStatus status) {
      return _call->Create([this, order, status](auto&) {
        if (auto t = order.lock()) _tasks->SetTaskStatus(t, status);
      });
    };
    // The order of the pushes is the timeline of the order. For a target 3 units of path away with
    // an interaction time of 4, the walk takes about 2 s and the work 4 s, so Finished follows
    // Preparing after about 6 s.
    _queue->PushTask(report(ETaskStatus::Preparing));
    _queue->PushTask(_walk->Create(target->GetSceneObject(), 0, true));
    _queue->PushTask(report(ETaskStatus::Running));
    _queue->PushTask(_wait->Create(work));
    _queue->PushTask(report(ETaskStatus::Finished));
    // Freed in a step of its own after the Finished report. Current is left alone, so
    // GetCurrentTask still returns the finished task until the next RunTask or CancelTask.
    _queue->PushTask(_call->Create([this](auto&) {
      State = EWorkerState::Free;
      _bus->Fire(Game::Managers::WorkerManager::Signals::WorkerFreeSignal{this});
    }));
  }
  void CancelTask() override {
    if (Notes) Notes->push_back("cancel " + GetGameObject().Name());
    // Noted before Current is cleared: a worker that holds no task fires no free signal when
    // cancelled.
    const bool had = Current != nullptr;
    _queue->Reset();
    Current = nullptr;
    State = EWorkerState::Free;
    if (had) _bus->Fire(Game::Managers::WorkerManager::Signals::WorkerFreeSignal{this});
    // The worker is already Free on its way home, and a new order cuts the walk short through the
    // reset in RunTask. Without a building for its type it gets no walk.
    if (auto* home = _buildings->GetBuildingForWorkerType(Type))
      _queue->PushTask(_walk->Create(home->GetSceneObject(), 0, true));
  }
  void StartExitSequence(Engine::GameObject*) override {}
  TaskPtr GetCurrentTask() const override { return Current; }
  float GetLastTimeCurrentTask() const override { return _queue->GetLastTimeCurrentTask(); }
  float GetSpeed() const override { return _movement->GetSpeed(); }
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }

  Game::Entities::Workers::IAIMovementController& GetMovementController() override { return *_movement; }
  Game::Entities::Workers::IAIViewController& GetViewController() override { return *_view; }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { return *_animation; }

  Game::Managers::PathService::WayPoint* LatestWayPoint() const { return _movement->GetLatestWayPoint(); }
  int QueuedSteps() const { return _queue->GetTaskCount(); }

 private:
  // None of these are owned: they are addresses of what the resolver returned.
  DI::SignalBus* _bus = nullptr;
  Game::Managers::TaskManager::TaskManager* _tasks = nullptr;
  Game::Managers::BuildingManager::BuildingManager* _buildings = nullptr;
  Game::AI::AIController* _queue = nullptr;
  Game::Entities::Workers::WorkerMovementController* _movement = nullptr;
  Game::Entities::Workers::IAIViewController* _view = nullptr;
  Game::Entities::Workers::IAIAnimationController* _animation = nullptr;
  Game::AI::AIMoveToObjectTask::Factory* _walk = nullptr;
  Game::AI::AITimeoutTask::Factory* _wait = nullptr;
  Game::AI::AIFunctionTask::Factory* _call = nullptr;
};

// The walking worker's scope: its queue, its walk, its view, the step factories.
class WalkingWorkerInstaller final : public DI::Installer {
 public:
  explicit WalkingWorkerInstaller(Context::InstallContext& context) : _context(context) {}
  // Needs an owner that already carries a WalkingWorker, since both are dereferenced unchecked.
  // That component is bound as an instance, so the scope hands out the one on the object.
  void InstallBindings(DI::Container& c) override {
    Engine::GameObject& root = *_context.Owner;
    c.BindInterfacesAndSelfTo<WalkingWorker, Game::Entities::Workers::IAIFacade>().FromInstance(
        *root.Get<WalkingWorker>());
    c.BindInterfacesAndSelfTo<WorkersTest::FakeAnimation, Game::Entities::Workers::IAIAnimationController>().AsSingle();
    // The step factories and the movement controller get the same engine time, so waits and walks
    // are measured by one clock.
    Game::Entities::Workers::WorkerBindings::BindTaskFactories(c, _context.Engine.Time());
    Game::Entities::Workers::WorkerBindings::BindWorkerView(c, root, {}, {});
    Game::Entities::Workers::WorkerBindings::BindAIController(c);
    Game::Entities::Workers::WorkerBindings::BindWorkerMovementController(c, root, WalkingWorker::WalkSpeed, 0.2f,
                                                                          _context.Engine.Time());
  }

 private:
  Context::InstallContext& _context;
};

// The task world in play (the briefing closed, nothing paused), with walking workers.
class WalkingWorld : public TaskWorld {
 public:
  WalkingWorld() : TaskWorld(Stage::Gameplay) {
    // A fatal failure in the base constructor does not stop this one, so it has to leave before
    // touching a game that may not be there.
    if (testing::Test::HasFatalFailure()) return;
    auto& game = *world.Game;
    game.engine->Registry().Register<WalkingWorker>("WalkingWorker");
    game.installers.Register<WalkingWorkerInstaller>("WalkingWorkerInstaller");
  }

  // A registered walking worker standing on the waypoint.
  WalkingWorker& Walker(const std::string& name, const std::string& wayPoint, EWorkerType type = EWorkerType::Worker) {
    auto& game = *world.Game;
    // The installer and component names must match those registered in the constructor.
    const auto prefab = WorkerTest::WalkerPrefab("Walker", "WalkingWorkerInstaller", "WalkingWorker", "tests/workers/walking_worker");
    auto& object = game.engine->Builder().Instantiate(prefab, game.engine->GetWorld().FindByName("Level"),
                                                      Point(wayPoint).GetGameObject().Position());
    object.SetName(name);
    auto& worker = *object.Get<WalkingWorker>();
    // Set before registration, so the registry is handed a worker that already has its final type.
    worker.Type = type;
    worker.Notes = &Notes;
    Registry().RegisterWorker(worker);
    return worker;
  }

  // Steps frames until `done` holds, at most `limit`; the frames it took, or -1.
  int RunUntil(const std::function<bool()>& done, int limit = 900) {
    // The condition is tested after each frame, so one that already holds still costs a frame and
    // gives 1, not 0.
    for (int frames = 1; frames <= limit; ++frames) {
      Frame();
      if (done()) return frames;
    }
    // Test for -1 explicitly: it would slip through a check that only sets an upper bound on the
    // frames.
    return -1;
  }

 private:
};

}  // namespace TasksTest
