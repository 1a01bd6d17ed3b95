// The additional-worker spell in a loaded level scene, on stand-ins for the worker factory, the
// task manager, the house and the worker; the house goes through the level's real building registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/Async/AsyncManager.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "kernel/Tasks/ITaskCancelProvider.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorkerRegistry.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "rules/SpellManager/SpellAdditionalWorkerHandler.h"
#include "rules/SpellManager/SpellHandlers.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/rules/LevelWorld.h"
#include "tests/rules/TestLevels.h"

namespace {

using Game::Entities::Enums::EWorkerState;
using Game::Entities::Enums::EWorkerType;
using Game::Entities::Workers::IWorker;
using Game::Managers::SpellManager::ESpellType;
using Game::Managers::SpellManager::SpellAdditionalWorkerHandler;
using Game::Managers::TaskManager::ETaskStatus;
using Journal = std::vector<std::string>;
namespace SpellSignals = Game::Managers::SpellManager::Signals;

class ExtraWorker final : public Engine::Component, public KernelTest::WorkerDefaults<> {
 public:
  EWorkerState State = EWorkerState::InBuilding;
  EWorkerType GetWorkerType() const override { return EWorkerType::Worker; }
  EWorkerState GetWorkerState() const override { return State; }
  void StartExitSequence(Engine::GameObject*) override {}
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
};

// Makes each worker on a new object of the level ("Extra1", "Extra2", ...).
class FakeWorkerRegistry final : public Game::Managers::WorkerManager::IWorkerRegistry {
 public:
  FakeWorkerRegistry(Engine::World& world, Journal& journal) : _world(world), _journal(journal) {}
  // When false, CreateWorker still writes its journal line but returns null, as for a level
  // without a template.
  bool HasTemplate = true;
  // Not owned: the component belongs to its object in the world, so the pointer is stale once that
  // object is destroyed.
  ExtraWorker* Last = nullptr;
  IWorker* CreateWorker(EWorkerType type) override {
    _journal.push_back("Create " + Game::Entities::Enums::ToString(type));
    if (!HasTemplate) return nullptr;
    // The counter rises before it is used and is never reset, so a second cast in the same stage
    // makes "Extra2" and cannot be mistaken for the first worker.
    auto& object = _world.Create("Extra" + std::to_string(++_made), _world.FindByName("Level"));
    Last = &object.Add<ExtraWorker>();
    return Last;
  }
  void RegisterWorker(IWorker& worker) override { _journal.push_back("Register " + worker.GetSceneObject().Name()); }
  // Only notes the call. The object is not destroyed here, so its disappearance in the removal
  // test has to come from the handler.
  void RemoveWorker(IWorker& worker) override { _journal.push_back("Remove " + worker.GetSceneObject().Name()); }

 private:
  Engine::World& _world;
  Journal& _journal;
  int _made = 0;
};

// Plays the task manager for a single order. A test sets the order, whether a cancel is accepted,
// and which worker an accepted cancel frees.
class FakeTasks final : public Game::Managers::TaskManager::ITaskCancelProvider {
 public:
  explicit FakeTasks(Journal& journal) : _journal(journal) {}
  std::shared_ptr<Game::Managers::TaskManager::Task> Order;
  bool Accept = true;
  ExtraWorker* Worker = nullptr;
  // The same order is returned whichever worker is asked about; null means that the worker has
  // none.
  std::shared_ptr<Game::Managers::TaskManager::Task> GetTaskForWorker(const IWorker&) const override { return Order; }
  bool TryCancelTask(Game::Managers::TaskManager::ITaskTarget&, bool checkTime) override {
    // The line records how the cancel was asked for. The expected plain "Cancel" therefore also
    // proves that checkTime was false and that the order did not ignore cancels at that moment.
    _journal.push_back(std::string("Cancel") + (checkTime ? " timed" : "") +
                       (Order && Order->IsIgnoreCancel() ? " ignored" : ""));
    // A refusal is journaled like any other request but leaves the worker's state as it was.
    if (!Accept) return false;
    // A cancel sends the workers home free.
    if (Worker) Worker->State = EWorkerState::Free;
    return true;
  }

 private:
  Journal& _journal;
};

// A house that offers room for type Worker, so it can be found as a home for the extra worker. It
// keeps no list of workers: both counts stay 0, and only the journal shows who came and went.
class FakeHouse final : public Engine::Component,
                        public Game::Managers::BuildingManager::Interfaces::IWorkerProviderBuilding {
 public:
  explicit FakeHouse(Journal& journal) : _journal(journal) {}
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return ""; }
  std::vector<Engine::Vec3> GetWorkerPositions() const override { return {}; }
  Engine::Vec3 GetWorkerPosition(int) const override { return {}; }
  Engine::Vec3 GetWorkerPosition(const IWorker&) const override { return {}; }
  bool IsProvideWorkers() const override { return true; }
  EWorkerType GetProvidedWorkerType() const override { return EWorkerType::Worker; }
  void WorkerEnter(IWorker& w) override { _journal.push_back("Enter " + w.GetSceneObject().Name()); }
  void WorkerExit(IWorker&) override {}
  void RegisteredWorker(IWorker& w) override { _journal.push_back("Registered " + w.GetSceneObject().Name()); }
  void UnregisteredWorker(IWorker& w) override { _journal.push_back("Unregistered " + w.GetSceneObject().Name()); }
  int WorkerCount() const override { return 0; }
  int WorkerInBuildingCount() const override { return 0; }

 private:
  Journal& _journal;
};

// Exists so that a Task can be constructed, since it needs a target; it asks for no resources.
class FakeTarget final : public Engine::Component, public KernelTest::TaskTargetDefaults<> {
 public:
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  EWorkerType GetWorkerType() const override { return EWorkerType::Worker; }
  std::vector<Game::Entities::ResourceStack> GetRequireResourceStack() override { return {}; }
};

// The bare test level with a house at (4, 2) in the level's building registry, and the spell's
// handler on its own bus with the stand-ins; each part can be left out.
struct Stage {
  // After a fatal failure the constructor returns early and leaves Registry and Handler null, so
  // each test checks for that before using the stage.
  explicit Stage(bool withHouse = true, bool withRegistry = true) {
    if (testing::Test::HasFatalFailure()) return;
    World.EnterGameplay(TestLevels::Bare);
    if (testing::Test::HasFatalFailure()) return;
    // Both signals are declared before the handler is initialized on this bus.
    Bus.DeclareSignal<SpellSignals::SpellStartedSignal>();
    Bus.DeclareSignal<SpellSignals::SpellStopedSignal>();
    auto& objects = World.Game->engine->GetWorld();
    if (withHouse) {
      auto& houseObject = objects.Create("House2", objects.FindByName("Level"));
      houseObject.SetPosition({4, 2, 0});
      World.InLevel<Game::Managers::BuildingManager::BuildingManager>().RegisterBuilding(
          houseObject.Add<FakeHouse>(Log));
    }
    // Made even when the handler is given none, so tests can set HasTemplate or read Last without
    // a null check.
    Registry = std::make_unique<FakeWorkerRegistry>(objects, Log);
    Handler = std::make_unique<SpellAdditionalWorkerHandler>(SpellAdditionalWorkerHandler::Collaborators{
        Bus, World.App<Game::Managers::AsyncManager::AsyncManager>(), World.Game->engine->Log(),
        &World.InLevel<Game::Managers::BuildingManager::BuildingManager>(), withRegistry ? Registry.get() : nullptr,
        &Tasks});
    Handler->Initialize();
  }
  ~Stage() {
    // Disposed in the destructor body, while the bus, the tasks and the world are all still alive.
    // The check covers a constructor that returned early.
    if (Handler) Handler->Dispose();
  }
  // The bus delivers within Fire, so the journal can be read as soon as Start or Stop returns.
  void Start() { Bus.Fire(SpellSignals::SpellStartedSignal{ESpellType::AdditionalWorker, 1}); }
  void Stop() { Bus.Fire(SpellSignals::SpellStopedSignal{ESpellType::AdditionalWorker}); }

  RulesTest::LevelWorld World;
  Journal Log;
  DI::SignalBus Bus;
  FakeTasks Tasks{Log};
  std::unique_ptr<FakeWorkerRegistry> Registry;
  std::unique_ptr<SpellAdditionalWorkerHandler> Handler;
};

TEST(EconomyWorldSpellAdditionalWorkerHandler, TheExtraWorkerMovesIntoTheHouseAndKeepsTheSpellBack) {
  Stage stage;
  if (testing::Test::HasFatalFailure()) return;
  Game::Managers::SpellManager::SpellAviabilityHandler aviability(*stage.Handler);
  EXPECT_TRUE(aviability.CheckSpellAviability(ESpellType::AdditionalWorker));
  stage.Start();
  // The whole order is fixed: the worker is made, entered in the worker registry, assigned to the
  // house, and only then moves in.
  EXPECT_EQ(stage.Log, (Journal{"Create Worker", "Register Extra1", "Registered Extra1", "Enter Extra1"}));
  ASSERT_NE(stage.Registry->Last, nullptr);
  const Engine::Vec3 at = stage.Registry->Last->GetGameObject().Position();
  // The worker was created without a position, so (4, 2) shows that it was placed at the house.
  EXPECT_EQ(at.x, 4);
  EXPECT_EQ(at.y, 2);
  EXPECT_FALSE(stage.Handler->IsAviability());
  EXPECT_FALSE(aviability.CheckSpellAviability(ESpellType::AdditionalWorker));
  // The extra worker holds back its own spell only; the other kinds stay castable.
  EXPECT_TRUE(aviability.CheckSpellAviability(ESpellType::Acceleration));

  // Cast again while it is still in the level: no second worker, which nothing would take out.
  stage.Log.clear();
  stage.Start();
  EXPECT_TRUE(stage.Log.empty());
  EXPECT_TRUE(stage.World.Game->Log->Contains(
      Engine::LogLevel::Warning,
      "The extra worker of an earlier additional worker spell is still in the level; no other is made"));
}

// One part the spell cannot do without, and the error expected in the log when it is absent.
struct MissingCase {
  const char* Name;
  bool WithHouse;
  bool WithRegistry;
  bool HasTemplate;
  const char* Error;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.Name; }

class EconomyWorldSpellAdditionalWorkerMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(EconomyWorldSpellAdditionalWorkerMissing, WithoutItTheSpellMakesNoWorkerAndSaysWhy) {
  const MissingCase& c = GetParam();
  Stage stage(c.WithHouse, c.WithRegistry);
  if (testing::Test::HasFatalFailure()) return;
  // Set before the cast, because CreateWorker reads it while the signal is being delivered.
  stage.Registry->HasTemplate = c.HasTemplate;
  stage.Start();
  EXPECT_TRUE(stage.World.Game->Log->Contains(Engine::LogLevel::Error, c.Error));
  // A cast that made no worker must not block the next one.
  EXPECT_TRUE(stage.Handler->IsAviability());
  // Stopping with no worker to remove, then running a frame, must not register anything belatedly.
  stage.Stop();
  stage.World.Step();
  // rfind with position 0 tests the start of the line only. It catches "Register" and "Registered"
  // but allows the "Create Worker" line that the case without a template leaves.
  for (const auto& line : stage.Log) EXPECT_EQ(line.rfind("Register", 0), std::string::npos) << line;
}

// Each case takes away exactly one of the three parts, so the message can be tied to that part.
INSTANTIATE_TEST_SUITE_P(
    Parts, EconomyWorldSpellAdditionalWorkerMissing,
    testing::Values(
        MissingCase{"NoHouse", false, true, true,
                    "No building houses workers of type Worker: the additional worker spell makes no worker"},
        MissingCase{"NoFactory", true, false, true,
                    "The level has no worker factory: the additional worker spell makes no worker"},
        MissingCase{"NoTemplate", true, true, false,
                    "The level has no template of a worker of type Worker: the additional worker spell makes no "
                    "worker"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.Name); });

// How the worker stands when the spell stops, and what follows.
struct RemovalCase {
  const char* Name;
  // When false, no Task is made and Status has no effect; the NoOrder case carries Pending only to
  // fill the field.
  bool HasOrder;
  ETaskStatus Status;
  EWorkerState StateAtStop;
  // Matters only where the handler asks for a cancel, that is, where AtStop holds "Cancel".
  bool AcceptCancel;
  Journal AtStop;  // before the worker leaves
  bool LeavesAtOnce;
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.Name; }

class EconomyWorldSpellAdditionalWorkerRemoval : public testing::TestWithParam<RemovalCase> {};

// Stops the spell with the worker in a given state. Either it is removed within the signal, or it
// stays until it is free and goes in that frame; both ways end with the object destroyed and the
// spell castable again.
TEST_P(EconomyWorldSpellAdditionalWorkerRemoval, TheWorkerLeavesOnceItsOrderIsCalledOffOrDone) {
  const RemovalCase& c = GetParam();
  Stage stage;
  if (testing::Test::HasFatalFailure()) return;
  stage.Start();
  ExtraWorker* worker = stage.Registry->Last;
  ASSERT_NE(worker, nullptr);
  // The handle can still be asked whether the object lives after it is destroyed, which the plain
  // worker pointer cannot.
  Engine::Handle<Engine::GameObject> object = &worker->GetGameObject();
  worker->State = c.StateAtStop;
  auto& target = stage.World.Game->engine->GetWorld().Create("Site").Add<FakeTarget>();
  if (c.HasOrder) {
    stage.Tasks.Order = std::make_shared<Game::Managers::TaskManager::Task>(
        target, std::vector<Game::Entities::ResourceStack>{}, 0.0f, true, Game::Managers::TaskManager::ETaskType::Sync);
    stage.Tasks.Order->SetStatus(c.Status);
  }
  stage.Tasks.Accept = c.AcceptCancel;
  // Lets an accepted cancel free this worker. In PendingIsCalledOff it goes from Busy to Free
  // inside the call and so can leave at once.
  stage.Tasks.Worker = worker;
  // Drops the four lines of the cast, so the comparisons below cover only what the stop causes.
  stage.Log.clear();

  Journal expected = c.AtStop;
  // Leaving adds the same two lines in each case, the house first and then the worker registry,
  // after whatever the stop itself wrote.
  expected.insert(expected.end(), {"Unregistered Extra1", "Remove Extra1"});
  stage.Stop();
  if (c.LeavesAtOnce) {
    EXPECT_EQ(stage.Log, expected);
    EXPECT_TRUE(stage.Handler->IsAviability());
    ASSERT_TRUE(object.IsAlive()) << "gone only at the end of the frame";
    EXPECT_FALSE(object->ActiveSelf()) << "out of sight at once";
    // Ends the frame in which the removal was asked for, so the object is really gone at the check
    // after the branches.
    stage.World.Step();
  } else {
    stage.World.Step(5);
    // The unchanged journal also shows that a refused cancel is not asked for again on each frame
    // of waiting.
    EXPECT_EQ(stage.Log, c.AtStop) << "still busy: it stays";
    EXPECT_FALSE(stage.Handler->IsAviability());
    EXPECT_TRUE(object->ActiveSelf());
    // Only the worker's state is changed; the order keeps its status. The handler must therefore
    // be waiting for the worker to be free.
    worker->State = EWorkerState::Free;
    stage.World.Step();
    EXPECT_EQ(stage.Log, expected) << "it leaves in the frame it is free";
    EXPECT_TRUE(stage.Handler->IsAviability());
  }
  EXPECT_FALSE(object.IsAlive());

  // The spell may be cast again: a new worker moves in.
  stage.Log.clear();
  // "Extra2" proves that a new worker was made and the removed one was not used again.
  stage.Start();
  EXPECT_EQ(stage.Log, (Journal{"Create Worker", "Register Extra2", "Registered Extra2", "Enter Extra2"}));
}

// Pending and WaitingCancel orders are called off, and Preparing is asked but refused. Running is
// never asked to cancel, so its AtStop is empty and the worker finishes first; with a Finished
// order or none there is nothing to wait for.
INSTANTIATE_TEST_SUITE_P(
    Orders, EconomyWorldSpellAdditionalWorkerRemoval,
    testing::Values(
        RemovalCase{"NoOrder", false, ETaskStatus::Pending, EWorkerState::InBuilding, true, {}, true},
        RemovalCase{"PendingIsCalledOff", true, ETaskStatus::Pending, EWorkerState::Busy, true, {"Cancel"}, true},
        RemovalCase{"WaitingCancelIsCalledOff", true, ETaskStatus::WaitingCancel, EWorkerState::Waiting, true,
                    {"Cancel"}, true},
        RemovalCase{"RunningIsFinishedFirst", true, ETaskStatus::Running, EWorkerState::Busy, true, {}, false},
        RemovalCase{"FinishedLeavesAtOnce", true, ETaskStatus::Finished, EWorkerState::Free, true, {}, true},
        // A refused cancel leaves the worker on its order: it may not leave from under it.
        RemovalCase{"RefusedCancelWaits", true, ETaskStatus::Preparing, EWorkerState::Busy, false, {"Cancel"}, false}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.Name); });

}  // namespace
