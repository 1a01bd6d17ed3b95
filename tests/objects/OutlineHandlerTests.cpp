/*
 * Checks when an outline handler shows, hides and recolours the outline of one object, by firing
 * signals and asking the level's outline manager what is shown. News of the object itself (path,
 * stock, light, state) goes through objectBus, while tasks, drags, workers, path changes and the
 * game state go through the level's bus. Most tests start a handler directly through the fixture,
 * which holds one at a time, so a test that needs another disposes the first. The last two compose
 * it in a container scope instead, to cover its collaboration with the availability handler and
 * its disposal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/FXOutlineManager/FXOutlineManager.h"
#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Settings/OutlineSettings.h"
#include "kernel/Tasks/ETaskType.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/OutlineHandler/OutlineHandler.h"
#include "platform/di/Container.h"
#include "tests/objects/OutlineWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::Handlers::OutlineHandler;
namespace InputSignals = Game::Managers::InputManager::Signals;

// The target asks for a path by default, so the first path report makes the outline appear. Stock
// news then changes only the colour, and losing the path removes it.
TEST_F(OutlineHandlerTest, WaitsForAPathAndTurnsFromRedToGreenWithTheStock) {
  Start();
  EXPECT_EQ(Shown(), nullptr);  // its path is not reported yet
  objectBus.Fire(ObjectSignals::PathAviabilityChangedSignal{true});
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Type, EOutlineType::Red);
  // The outline position is the object's own raised by 1 on y, not the bare object position.
  EXPECT_EQ(Shown()->Position, target->GetOutlinePosition());
  objectBus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{true});
  EXPECT_EQ(Shown()->Type, EOutlineType::Green);
  objectBus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{false});
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Type, EOutlineType::Red);
  objectBus.Fire(ObjectSignals::PathAviabilityChangedSignal{false});
  EXPECT_EQ(Shown(), nullptr);

  // An outline that ignores the path shows from the start and keeps showing without one.
  handler->Dispose();
  // Set before Start, because this outline is expected as soon as the handler is initialised, with
  // no path report at all.
  target->ChecksPath = false;
  Start();
  ASSERT_NE(Shown(), nullptr);
  objectBus.Fire(ObjectSignals::PathAviabilityChangedSignal{false});
  EXPECT_NE(Shown(), nullptr);
}

TEST_F(OutlineHandlerTest, EachConditionHidesTheOutlineAndItsEndBringsItBack) {
  // The actions take the fixture as an argument, so the table's lambdas need no captures. The rows
  // share one target, so Restore must also undo what Hide changed on it.
  struct Case {
    const char* Label;
    std::function<void(OutlineHandlerTest&)> Hide;
    std::function<void(OutlineHandlerTest&)> Restore;
  };
  const std::vector<Case> cases = {
      {"darkness, then light",
       [](OutlineHandlerTest& t) {
         // The object's state and the signal's flag change together, so they agree whichever of
         // them is read.
         t.target->Lit = false;
         t.objectBus.Fire(ObjectSignals::LightChangeSignal{false});
       },
       [](OutlineHandlerTest& t) {
         t.target->Lit = true;
         t.objectBus.Fire(ObjectSignals::LightChangeSignal{true});
       }},
      {"a state that wants no outline",
       [](OutlineHandlerTest& t) {
         // The signal is sent without values; the changed wish is on the target, behind
         // IsShowingOutline.
         t.target->ShowsOutline = false;
         t.objectBus.Fire(ObjectSignals::StateChangedSignal{});
       },
       [](OutlineHandlerTest& t) {
         t.target->ShowsOutline = true;
         t.objectBus.Fire(ObjectSignals::StateChangedSignal{});
       }},
      {"a task on it, then its removal",
       [](OutlineHandlerTest& t) {
         // TaskOn makes a new task on every call, so the removal below carries a different task
         // than this creation. The two can be matched only by the target they are on.
         t.w.Bus().Fire(TasksTest::TS::TaskCreatedSignal{t.TaskOn(*t.target)});
       },
       [](OutlineHandlerTest& t) { t.w.Bus().Fire(TasksTest::TS::TaskRemovedSignal{t.TaskOn(*t.target)}); }},
      {"a drag anywhere, then the drop",
       [](OutlineHandlerTest& t) { t.w.Bus().Fire(InputSignals::WorkerDragedSignal{}); },
       [](OutlineHandlerTest& t) { t.w.Bus().Fire(InputSignals::WorkerDropedSignal{}); }},
      {"too few workers of its type, then enough",
       [](OutlineHandlerTest& t) {
         // SetWorkers fires nothing, so the count is taken when Bob arrives: 1 villager of 2 hides
         // the outline, and Ann's arrival makes it 2 of 2.
         t.target->SetWorkers(EWorkerType::Villager, 2);
         t.w.Worker("Bob", "House", EWorkerType::Villager);
       },
       [](OutlineHandlerTest& t) { t.w.Worker("Ann", "House", EWorkerType::Villager); }},
      {"no way home for its workers, then a house",
       [](OutlineHandlerTest& t) { t.w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{}); },
       [](OutlineHandlerTest& t) {
         // The home must exist before the path change is fired, since that signal is what makes
         // the handler look for it. No earlier row may make a home for this type, or Hide would
         // find one.
         t.w.Home(EWorkerType::Worker);
         t.w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    OutlineHandlerTest& t = *this;
    if (handler) handler->Dispose();
    // Undoes the demand for two villagers left by an earlier row. One Worker is always met here by
    // the fixture's walker.
    target->SetWorkers(EWorkerType::Worker, 1);
    // No house exists yet, and still the outline shows: the way home counts as open until a path
    // change is heard.
    StartShown();
    c.Hide(t);
    EXPECT_EQ(Shown(), nullptr);
    c.Restore(t);
    EXPECT_NE(Shown(), nullptr);
  }
}

TEST_F(OutlineHandlerTest, NewsOfOtherObjectsAndRepeatsOfItsOwnLeaveItAsItIs) {
  StartShown();
  // Counting the calls tells an untouched outline from one that was shown again unchanged, which
  // Shown alone cannot do.
  const int shows = Outlines().ShowCalls();
  objectBus.Fire(ObjectSignals::PathAviabilityChangedSignal{true});
  objectBus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{false});
  EXPECT_EQ(Outlines().ShowCalls(), shows);  // equal to its flags: not even recomputed
  // The task is on the second object, so the level-wide signal reaches the handler but does not
  // concern its target.
  auto elsewhere = TaskOn(*other);
  w.Bus().Fire(TasksTest::TS::TaskCreatedSignal{elsewhere});
  EXPECT_NE(Shown(), nullptr);
  // Every recomputation that keeps the outline shows it again, at the object's place of the moment.
  target->GetGameObject().SetPosition({7, 7, 0});
  // Moving the object fires none of the handler's news by itself; the stock signal causes the
  // recomputation that reads the new place.
  w.Bus().Fire(Game::Managers::ResourceManager::Signals::ResourceChangedSignal{});
  EXPECT_GT(Outlines().ShowCalls(), shows);
  // The place {7, 7, 0} plus the outline's offset {0, 1, 0}.
  EXPECT_EQ(Shown()->Position, (Engine::Vec3{7, 8, 0}));
}

TEST_F(OutlineHandlerTest, ZarozidoNeedsFreeWorkersAndTheOthersOnlyWorkersInTheLevel) {
  // Worker × 1 shows even with a busy worker, and Worker × 3 hides because the walker and the new
  // one make only 2. Zarozido × 1 hides when its single worker is busy (0 free) and shows when it
  // is free, while × 2 hides with 1 free.
  struct Case {
    EWorkerType Type;
    int Count;
    bool WorkerBusy;
    bool Shown;
  };
  const std::vector<Case> cases = {
      {EWorkerType::Worker, 1, true, true},       {EWorkerType::Worker, 1, false, true},
      {EWorkerType::Worker, 3, false, false},     {EWorkerType::Zarozido, 1, true, false},
      {EWorkerType::Zarozido, 1, false, true},    {EWorkerType::Zarozido, 2, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.Type) << " × " << c.Count << (c.WorkerBusy ? " busy" : " free"));
    if (handler) handler->Dispose();
    // Each case's worker leaves the level after it; the level's walker is a Worker too.
    target->SetWorkers(c.Type, c.Count);
    // Comes before the worker is added: the outline is expected even with no Zarozido in the
    // level, as workers are not counted until news of them arrives.
    StartShown();
    auto& worker = w.Worker("Worker_" + std::to_string(n++), "House", c.Type);
    // The state is set before the signal, which here only prompts a new count; it is fired for the
    // free worker too.
    worker.State = c.WorkerBusy ? TasksTest::EWorkerState::Busy : TasksTest::EWorkerState::Free;
    w.Bus().Fire(Game::Managers::WorkerManager::Signals::WorkerBusySignal{&worker});
    EXPECT_EQ(Shown() != nullptr, c.Shown);
    // If they stayed, the first two workers, the walker and the third case's own would make 4,
    // enough for a demand of 3, and that case would wrongly show.
    w.Registry().RemoveWorker(worker);
  }
}

TEST_F(OutlineHandlerTest, APlayersObjectNeverCountsWorkersNorTheirWayHome) {
  target->SetWorkers(EWorkerType::Player, 3);
  StartShown();
  // No player worker exists and no house is theirs: neither is asked.
  w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  // One of the three demanded: for a villager's object this shortage would hide the outline.
  w.Worker("Bob", "House", EWorkerType::Player);
  EXPECT_NE(Shown(), nullptr);
  // A task removal does not bring its outline back by itself: it waits for the next news.
  w.Bus().Fire(TasksTest::TS::TaskCreatedSignal{TaskOn(*target)});
  EXPECT_EQ(Shown(), nullptr);
  w.Bus().Fire(TasksTest::TS::TaskRemovedSignal{TaskOn(*target)});
  EXPECT_EQ(Shown(), nullptr);
  // The task flag is already cleared, so the outline is absent only because nothing has recomputed
  // it; the state signal below does so.
  EXPECT_FALSE(handler->IsTaskCreatedFlag());
  objectBus.Fire(ObjectSignals::StateChangedSignal{});
  EXPECT_NE(Shown(), nullptr);
}

TEST_F(OutlineHandlerTest, AFinishedWorkHidesTheOutlineWhileItsTaskLastsAndTheLevelsEndHidesAll) {
  StartShown();
  w.Bus().Fire(TasksTest::TS::TaskCreatedSignal{TaskOn(*target)});
  // The task's creation has already hidden the outline; the finish must not bring it back while
  // the task stands. Only the removal does.
  objectBus.Fire(ObjectSignals::InteractionFinishedSignal{});
  EXPECT_EQ(Shown(), nullptr);
  w.Bus().Fire(TasksTest::TS::TaskRemovedSignal{TaskOn(*target)});
  ASSERT_NE(Shown(), nullptr);

  w.Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{
      Game::Managers::GameManager::GameState::Victory, Game::Managers::GameManager::GameState::Gameplay});
  // Counts the whole manager, not just this target's outline.
  EXPECT_EQ(Outlines().ShownCount(), 0);
  // During gameplay this signal would recompute the outline and show it, as every condition still
  // holds; after the victory it must not.
  objectBus.Fire(ObjectSignals::StateChangedSignal{});
  EXPECT_EQ(Shown(), nullptr);
}

// Composed as the installer does it (the outline made before the availability), the outline takes
// the way home from the availability's fresh flag after each path change; an availability that
// tests from the object's waypoints answers another question, so then the outline asks itself.
TEST_F(OutlineHandlerTest, TheWayHomeComesFromTheObjectsAvailabilityUnlessItTestsFromWaypoints) {
  // The fixture does not declare this signal, so it is declared before either scope creates its
  // handlers.
  objectBus.DeclareSignal<ObjectSignals::AviabilityChangedSignal>();
  using Game::Entities::Interactable::AviabilityHandler;
  // Both scopes below are composed by this one function, so they differ only in the waypoint
  // setting and in the house already standing for the second.
  auto compose = [this](DI::Container& scope) {
    scope.Bind<DI::SignalBus>().FromInstance(objectBus);
    scope.BindInterfacesTo<OutlinedTarget, Game::Entities::Interactable::Interfaces::IOutlineProvider,
                           Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider>()
        .FromInstance(*target);
    OutlineHandler::Bind(scope);
    scope.Bind<AviabilityHandler>()
        .FromMethod([this](DI::Resolver&) {
          return std::make_unique<AviabilityHandler>(nullptr, *target, nullptr, &w.Tasks(), objectBus, nullptr);
        })
        .AsSingle()
        .NonLazy();
    // The path report follows the initialisation, since handlers that do not exist yet could not
    // hear it.
    scope.Initialize();
    objectBus.Fire(ObjectSignals::PathAviabilityChangedSignal{true});
  };
  auto pathChanged = [this] { w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{}); };
  {
    // The block ends this scope before the next is made, so two sets of handlers never answer the
    // shared buses together.
    DI::Container scope(&w.world.Level());
    compose(scope);
    auto& outline = scope.Resolve<OutlineHandler>();
    pathChanged();
    EXPECT_FALSE(outline.IsWorkerPathAvailableFlag()) << "no house yet";
    EXPECT_EQ(Shown(), nullptr);
    w.Home(EWorkerType::Worker);
    pathChanged();
    // The previous path change left this flag false. The outline was created first, so reading the
    // flag before the availability had updated it would have given that old value.
    EXPECT_TRUE(scope.Resolve<AviabilityHandler>().IsPathAvailable());
    EXPECT_TRUE(outline.IsWorkerPathAvailableFlag()) << "the flag of this very change";
    EXPECT_NE(Shown(), nullptr);
    scope.Dispose();
  }
  DI::Container scope(&w.world.Level());
  compose(scope);
  auto& aviability = scope.Resolve<AviabilityHandler>();
  // Set before the path change, so that the recomputation already tests from waypoints.
  aviability.SetCheckPathOnWayPoint(true);
  pathChanged();
  // The two flags now disagree after the same signal, which shows the outline did not copy this
  // one.
  EXPECT_FALSE(aviability.IsPathAvailable()) << "an object without waypoints has none reachable";
  EXPECT_TRUE(scope.Resolve<OutlineHandler>().IsWorkerPathAvailableFlag()) << "the house is there";
  EXPECT_NE(Shown(), nullptr);
  scope.Dispose();
}

TEST_F(OutlineHandlerTest, AGoneObjectLeavesNoOutlineAndHearsNothingMore) {
  DI::Container scope(&w.world.Level());
  scope.Bind<DI::SignalBus>().FromInstance(objectBus);
  scope.BindInterfacesTo<OutlinedTarget, Game::Entities::Interactable::Interfaces::IOutlineProvider,
                         Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider>()
      .FromInstance(*target);
  // Lets the outline show on initialisation without a path report, so that there is something for
  // the disposal to remove.
  target->ChecksPath = false;
  OutlineHandler::Bind(scope);
  scope.Initialize();
  ASSERT_NE(scope.TryResolve<OutlineHandler>(), nullptr);
  ASSERT_NE(Shown(), nullptr);

  scope.Dispose();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(Outlines().ShownCount(), 0);
  // None of its signals reaches it any more.
  const int shows = Outlines().ShowCalls();
  objectBus.Fire(ObjectSignals::PathAviabilityChangedSignal{false});
  // A handler still listening would turn the outline green here, which takes another show call.
  objectBus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{true});
  objectBus.Fire(ObjectSignals::StateChangedSignal{});
  objectBus.Fire(ObjectSignals::InteractionFinishedSignal{});
  objectBus.Fire(ObjectSignals::LightChangeSignal{true});
  w.Bus().Fire(Game::Managers::ResourceManager::Signals::ResourceChangedSignal{});
  w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  w.Bus().Fire(TasksTest::TS::TaskCreatedSignal{TaskOn(*target)});
  w.Bus().Fire(TasksTest::TS::TaskRemovedSignal{TaskOn(*target)});
  w.Worker("Bob", "House");
  w.Bus().Fire(Game::Managers::WorkerManager::Signals::WorkerFreeSignal{walker});
  w.Bus().Fire(Game::Managers::WorkerManager::Signals::WorkerBusySignal{walker});
  w.Bus().Fire(InputSignals::WorkerDragedSignal{});
  w.Bus().Fire(InputSignals::WorkerDropedSignal{});
  // The call count is compared as well, because an outline shown and hidden again in between would
  // leave Shown null.
  EXPECT_EQ(Outlines().ShowCalls(), shows);
  EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
}  // namespace ObjectsTest
