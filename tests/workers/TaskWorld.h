/*
 * Puts a loaded level under test and records what happens in it as lines of text. TaskWorld hands
 * out the level's managers and adds test objects and workers, whose public fields a test sets
 * directly to steer the answers the managers read. Bus signals, worker calls and started
 * interactions write to one journal, Notes, in the order they occur. A test checks for a fatal
 * failure after construction, adds home, workers and targets, drops the setup notes with Take,
 * then acts and compares. RealTimePasses and Frame move its time on.
 */
#pragma once
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interfaces/IPathBlockedProvider.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/Tasks/Signals/TaskFirstWorkerAssignedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/StartBonusSignal.h"
#include "rules/BonusManager/Signals/StopBonusSignal.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/rules/LevelWorld.h"
#include "workers/cancel/CancelCommand.h"
#include "workers/cancel/CancelManager.h"
#include "workers/cancel/Signals/CancelCommandCreatedSignal.h"
#include "workers/tasks/Signals/TaskManagerRegisterSignal.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"
#include "tests/rules/TestLevels.h"

// The fixture level loaded headless over the real task manager, registry, graph, stock, buildings and undo
// stack, with small test objects on its waypoints and test workers that take what they are given.
// Its graph: House (-3,0) - Yard (-2,-1) - Road_1 (-0.5,-1.5) - Road_2 (1,-0.5), which links to
// Bush_1 (2,-1.7) and Bush_2 (3,-0.2), themselves linked.
namespace TasksTest {

using Game::Entities::Enums::EHandleType;
using Game::Entities::Enums::EResourceEffectType;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Enums::EWorkerState;
using Game::Entities::Enums::EWorkerType;
using Game::Entities::ResourceStack;
using Game::Managers::CancelManager::ECancelCommandType;
using Game::Managers::TaskManager::ETaskStatus;
using Game::Managers::TaskManager::ITaskTarget;
using Game::Managers::TaskManager::Task;
using TaskPtr = std::shared_ptr<Task>;
using Journal = std::vector<std::string>;
namespace TS = Game::Managers::TaskManager::Signals;

// Fields other than type and count keep the defaults of ResourceStack.
inline ResourceStack Stack(EResourceType type, int count) {
  ResourceStack stack;
  stack.ResourceType = type;
  stack.ResourceCount = count;
  return stack;
}

// An object that takes orders, with the answers a test sets.
class TestTarget : public Engine::Component,
                   public KernelTest::InteractableDefaults<>,
                   public KernelTest::TaskTargetDefaults<>,
                   public Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider {
 public:
  EWorkerType Type = EWorkerType::Worker;
  int Count = 1;
  // Handed out by value at each request, so changing it after an order was made does not touch
  // stacks already fetched.
  std::vector<ResourceStack> Cost;
  EHandleType Handle = EHandleType::Tap;
  ECancelCommandType Cancel = ECancelCommandType::Task;
  bool CheckPath = false;
  // False gets an order refused without a signal, whereas a false PathAvailable is announced as a
  // blocked path.
  bool Lit = true;
  bool PathAvailable = true;
  // InteractionTime in here sets how long a running order can still be cancelled in the ordinary
  // way: half of it, so 2 s for a value of 4.
  Game::Entities::Settings::BalanceSettings Balance;
  // TaskWorld::Target points this at the world's journal. While it is null, a started interaction
  // is simply not noted.
  Journal* Notes = nullptr;

  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  EWorkerType GetWorkerType() const override { return Type; }
  EHandleType GetHandleType() const override { return Handle; }
  int GetWorkerCount() const override { return Count; }
  std::vector<ResourceStack> GetRequireResourceStack() override { return Cost; }
  ECancelCommandType GetCancelType() const override { return Cancel; }
  bool IsCheckPathToTarget() const override { return CheckPath; }
  bool IsLightAvailable() const override { return Lit; }
  bool IsPathAvailable() const override { return PathAvailable; }
  void OnInteractionStarted() override {
    if (Notes) Notes->push_back("started " + GetGameObject().Name());
  }
  // Points into this object, so it is valid as long as the component lives, and later changes to
  // Balance show through it.
  const Game::Entities::Settings::BalanceSettings* GetBalanceSettings() const override { return &Balance; }
};

// A rock on the road whose order clears the way.
class TestBlocker final : public TestTarget, public Game::Interfaces::IPathBlockedProvider {
 public:
  // Both answers are fixed at true. A plain TestTarget does not have this interface at all, which
  // is the difference between the two kinds of rock in the tests.
  bool IsPathWillUnblocked() override { return true; }
  bool IsPathWillBeUnlockedDuringGameplay() override { return true; }
};

// An object that takes a dragged worker.
class TestDroppable final : public TestTarget, public Game::Entities::Interactable::IDroppableTarget {
 public:
  // Handle is a field of TestTarget that starts as Tap, so it is changed here in the body. A test
  // can still set it to something else afterwards.
  TestDroppable() { Handle = EHandleType::DragAndDrop; }
  bool IsDroppableState() const override { return true; }
};

// Takes orders but is not an interactable object: an authoring fault.
class ForeignTarget final : public Engine::Component, public KernelTest::TaskTargetDefaults<> {
 public:
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  EWorkerType GetWorkerType() const override { return EWorkerType::Worker; }
  std::vector<ResourceStack> GetRequireResourceStack() override { return {}; }
};

// A worker that takes what it is given: busy on a task, free when called off.
class TestWorker final : public Engine::Component, public KernelTest::WorkerDefaults<> {
 public:
  // The bus and the journal are kept by reference and belong to the world, so the worker must not
  // be used once that is gone.
  TestWorker(DI::SignalBus& bus, Journal& notes, EWorkerType type) : _bus(bus), _notes(notes), _type(type) {}
  EWorkerState State = EWorkerState::Free;
  // The largest float means no known end: a busy worker left at this value is not soon free.
  // Nothing counts it down; it stays until a test sets another.
  float Remaining = 3.4028235e38f;
  float Speed = 1;
  bool Blocked = false;
  TaskPtr Current;

  EWorkerType GetWorkerType() const override { return _type; }
  EWorkerState GetWorkerState() const override { return State; }
  // Takes the task and turns Busy, but leaves Remaining alone. The worker then stays on the task
  // until CancelTask or the test itself changes the fields.
  void RunTask(TaskPtr task) override {
    _notes.push_back("run " + GetGameObject().Name());
    State = EWorkerState::Busy;
    Current = std::move(task);
  }
  void CancelTask() override {
    _notes.push_back("cancel " + GetGameObject().Name());
    // Noted before Current is cleared, because the signal below depends on whether there was a
    // task to give up.
    const bool had = Current != nullptr;
    Current = nullptr;
    State = EWorkerState::Free;
    // Fired last, when Current and State are already reset, so a listener that asks the worker
    // finds it free. Calling off a worker without a task frees it but announces nothing.
    if (had) _bus.Fire(Game::Managers::WorkerManager::Signals::WorkerFreeSignal{this});
  }
  void StartExitSequence(Engine::GameObject*) override {}
  TaskPtr GetCurrentTask() const override { return Current; }
  float GetLastTimeCurrentTask() const override { return Remaining; }
  float GetSpeed() const override { return Speed; }
  bool IsWorkerBlocked() const override { return Blocked; }
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }

 private:
  DI::SignalBus& _bus;
  Journal& _notes;
  EWorkerType _type;
};

// A worker house, the home of one worker type.
class TestHome final : public Engine::Component,
                       public Game::Managers::BuildingManager::Interfaces::IWorkerProviderBuilding,
                       public KernelTest::TaskTargetDefaults<> {
 public:
  explicit TestHome(EWorkerType type) : _type(type) {}
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return {}; }
  std::vector<Engine::Vec3> GetWorkerPositions() const override { return {}; }
  // The index does not matter: every place is the house's own position, and the list of places
  // above is empty.
  Engine::Vec3 GetWorkerPosition(int) const override { return GetGameObject().Position(); }
  Engine::Vec3 GetWorkerPosition(const Game::Entities::Workers::IWorker&) const override {
    return GetGameObject().Position();
  }
  bool IsProvideWorkers() const override { return true; }
  EWorkerType GetProvidedWorkerType() const override { return _type; }
  void WorkerEnter(Game::Entities::Workers::IWorker&) override {}
  void WorkerExit(Game::Entities::Workers::IWorker&) override {}
  void RegisteredWorker(Game::Entities::Workers::IWorker&) override {}
  void UnregisteredWorker(Game::Entities::Workers::IWorker&) override {}
  // Stays 0 whoever is registered, since the enter, exit and register calls above do nothing.
  // Tests find their workers through the registry instead.
  int WorkerCount() const override { return 0; }
  int WorkerInBuildingCount() const override { return 0; }
  EWorkerType GetWorkerType() const override { return _type; }
  std::vector<ResourceStack> GetRequireResourceStack() override { return {}; }

 private:
  EWorkerType _type;
};

// Owns the loaded level, the journal and the subscriptions that fill it. The managers are looked
// up in the level at each call and not kept. Workers and targets live in the engine's world, so
// the references returned for them end with their objects.
class TaskWorld {
 public:
  // The test data's bare level (tests/content/levels, built into pack 1 of the tests' data only):
  // level 0's former graph with sprites only, no objects or workers.
  static constexpr int FixtureLevel = TestLevels::Bare;
  // Where the level stands: waiting behind its briefing (paused), or in play.
  enum class Stage { PreGameplay, Gameplay };

  explicit TaskWorld(Stage stage = Stage::PreGameplay) {
    if (stage == Stage::Gameplay) world.EnterGameplay(FixtureLevel);
    else world.EnterLevel(FixtureLevel);
    // If loading failed there may be no level to listen to, so the clock and the journal are left
    // alone and the test has to check again.
    if (testing::Test::HasFatalFailure()) return;
    // Real time stands still unless a test moves it.
    world.Game->Clock->SetRealTimePerFrame(0);
    // Comes last, so nothing the level sends while loading is in the journal.
    Listen();
  }

  Game::Managers::TaskManager::TaskManager& Tasks() { return world.InLevel<Game::Managers::TaskManager::TaskManager>(); }
  Game::Managers::WorkerManager::WorkerManager& Registry() {
    return world.InLevel<Game::Managers::WorkerManager::WorkerManager>();
  }
  Game::Managers::PathService::IPathGraph& Graph() { return world.InLevel<Game::Managers::PathService::IPathGraph>(); }
  Game::Managers::ResourceManager::ResourceManager& Stock() {
    return world.InLevel<Game::Managers::ResourceManager::ResourceManager>();
  }
  Game::Managers::BuildingManager::BuildingManager& Buildings() {
    return world.InLevel<Game::Managers::BuildingManager::BuildingManager>();
  }
  Game::Managers::CancelManager::CancelManager& Undo() {
    return world.InLevel<Game::Managers::CancelManager::CancelManager>();
  }
  DI::SignalBus& Bus() { return world.InLevel<DI::SignalBus>(); }

  Game::Managers::PathService::WayPoint& Point(const std::string& name) {
    // Waypoint objects carry the prefix "WayPoint_", so Point("Road_1") looks for
    // "WayPoint_Road_1". A wrong name throws instead of giving the test a null to trip over later.
    auto* object = world.Game->engine->GetWorld().FindByName("WayPoint_" + name);
    if (!object || !object->Get<Game::Managers::PathService::WayPoint>())
      throw std::logic_error("the fixture level has no waypoint " + name);
    return *object->Get<Game::Managers::PathService::WayPoint>();
  }
  int Index(const std::string& name) { return Graph().GetWayPointIndex(&Point(name)); }

  // An object on the waypoint: the level's own object of that name when there is one (Bush_1 and
  // Bush_2 stand on their waypoints), else a new one attached there.
  template <typename T = TestTarget, typename... Args>
  T& Target(const std::string& name, const std::string& wayPoint, Args&&... args) {
    auto* object = world.Game->engine->GetWorld().FindByName(name);
    // Remembered before the object is made, because only a new one is placed and attached below.
    // For an existing one the wayPoint argument has no effect: Target("Bush_1", "Bush_1") just
    // adds a component, while Target("Rock", "Road_1") makes the rock and attaches it.
    const bool existing = object != nullptr;
    if (!existing) {
      object = &world.Game->engine->GetWorld().Create(name);
      object->SetPosition(Point(wayPoint).GetGameObject().Position());
    }
    // The component is added before the attachment, so whoever reacts to the object's arrival on
    // the waypoint already finds the target on it.
    auto& target = object->Add<T>(std::forward<Args>(args)...);
    // Has to be decided at compile time: ForeignTarget has no Notes member, so a plain if would
    // not compile for it.
    if constexpr (std::is_base_of_v<TestTarget, T>) target.Notes = &Notes;
    if (!existing) Graph().ToggleSceneObjectAttachment(Point(wayPoint), *object, true);
    return target;
  }
  // A registered worker standing on the waypoint.
  TestWorker& Worker(const std::string& name, const std::string& wayPoint, EWorkerType type = EWorkerType::Worker) {
    // Makes a new object at every call and does not look for an existing one of that name, unlike
    // Target. The worker is also not attached to the waypoint, just placed there.
    auto& object = world.Game->engine->GetWorld().Create(name);
    object.SetPosition(Point(wayPoint).GetGameObject().Position());
    auto& worker = object.Add<TestWorker>(Bus(), Notes, type);
    // The order of these calls matters to tests, because the registry's list decides between
    // workers who are equally near.
    Registry().RegisterWorker(worker);
    return worker;
  }
  // The level's house (attached to WayPoint_House) made the home of the type and registered.
  TestHome& Home(EWorkerType type = EWorkerType::Worker) {
    auto* house = world.Game->engine->GetWorld().FindByName("House");
    if (!house) throw std::logic_error("the fixture level has no house");
    auto& home = house->Add<TestHome>(type);
    Buildings().RegisterBuilding(home);
    return home;
  }

  // One frame of the whole game (the task manager ticks in every game state).
  void Frame(int frames = 1) { world.Step(frames); }
  // Real time moves on by `seconds` at the next frame; the frame itself adds none.
  void RealTimePasses(double seconds) { world.Game->Clock->AddRealTime(seconds); }
  // The same clock that stamps a task's create and running times. The stamps are floats, so a test
  // casts this value before comparing.
  double Now() { return world.Game->Now(); }

  // Everything heard and done since the last call, in order.
  Journal Take() {
    // A vector that was moved from is valid but not sure to be empty, hence the clear. Notes
    // itself stays in place, which matters because workers and targets keep its address.
    Journal out = std::move(Notes);
    Notes.clear();
    return out;
  }

  // Stops writing the journal (benchmarks, whose journal nobody reads).
  void StopListening() { _subscriptions.clear(); }

  // Declared before the subscriptions, so it is destroyed after them and they are released while
  // the level's bus still exists.
  RulesTest::LevelWorld world;
  Journal Notes;

 private:
  template <typename S, typename F>
  void On(F&& describe) {
    // The handler keeps this world's address, so a TaskWorld must stay where it was built. The
    // subscription is stored because the listening ends when it is dropped.
    _subscriptions.push_back(Bus().Subscribe<S>([this, describe](const S& s) { Notes.push_back(describe(s)); }));
  }
  // A task outlives its object, so the target can be null here. It is then written as "-", as in
  // "removed -".
  static std::string NameOf(ITaskTarget* target) { return target ? target->GetSceneObject().Name() : "-"; }
  static std::string NameOf(const TaskPtr& task) { return task ? NameOf(task->GetTarget()) : "-"; }
  void Listen() {
    using namespace Game::Managers;
    On<TS::TaskCreatedSignal>([](const auto& s) { return "created " + NameOf(s.Task); });
    On<TS::TaskRemovedSignal>([](const auto& s) { return "removed " + NameOf(s.Task); });
    On<TS::TaskFirstWorkerAssignedSignal>([](const auto& s) { return "first " + NameOf(s.Task); });
    On<TS::TaskStatusChangedSignal>([](const auto& s) {
      // The status is written as its number: the tests meet 3 for Running, 4 for Finished and 5
      // for Cancelled. Renumbering the enum would change the expected journals.
      return fmt::format("status {} {}", NameOf(s.Task), static_cast<int>(s.ETaskStatus));
    });
    On<TS::TaskCreationFailedNotEnoughResourcesSignal>([](const auto& s) {
      return fmt::format("no resources {} ({} stacks)", NameOf(s.TaskTarget), s.Stacks.size());
    });
    On<TS::TaskCreationFailedNotEnoughWorkersSignal>([](const auto& s) { return "no workers " + NameOf(s.TaskTarget); });
    On<TS::TaskCreationFailedNotEnoughFreeWorkersSignal>(
        [](const auto& s) { return "no free workers " + NameOf(s.TaskTarget); });
    On<TS::TaskCreationFailedPathBlockedSignal>([](const auto& s) {
      std::string names;
      for (auto* wp : s.Path.WayPoints) {
        if (!names.empty()) names += ',';
        // Cuts the 9 characters of "WayPoint_", so "WayPoint_Road_1" becomes "Road_1". A name
        // shorter than that would make substr throw.
        names += wp->GetGameObject().Name().substr(9);
      }
      return fmt::format("blocked {} [{}] {}", NameOf(s.TaskTarget), names, static_cast<int>(s.Path.PathStatus));
    });
    // Carries no detail, so a test can tell that the path changed and when, but not by which
    // object.
    On<PathService::Signals::PathChangedSignal>([](const auto&) { return std::string("path changed"); });
    On<ResourceManager::Signals::ResourceChangedSignal>([](const auto&) { return std::string("stock changed"); });
    On<SocialPlatform::Signals::AchievementProgressedSignal>(
        [](const auto& s) { return fmt::format("achievement {} {}", s.Event, s.Count); });
    On<CancelManager::Signals::CancelCommandCreatedSignal>([](const auto&) { return std::string("undo created"); });
    On<BonusManager::Signals::UpdateBonusSignal>(
        [](const auto& s) { return fmt::format("bonus update {}", static_cast<int>(s.BonusType)); });
    On<BonusManager::Signals::StopBonusSignal>(
        [](const auto& s) { return fmt::format("bonus stop {}", static_cast<int>(s.BonusType)); });
  }
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace TasksTest
