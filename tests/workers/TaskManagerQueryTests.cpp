// The task manager's path and worker queries, its forecast of the stock, the many-worker push, the
// released worker of a several-worker site, and its start and end, on level 0.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "kernel/Interactable/IProgressProvider.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Interactable/ISwitchingBuilding.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/Tasks/ITaskCancelProvider.h"
#include "platform/core/World.h"
#include "rules/BuildingManager/Interfaces/IResourceProviderBuilding.h"
#include "tests/workers/TaskWorld.h"
#include "workers/tasks/ITaskCancelControl.h"
#include "workers/tasks/ITaskPredictionProvider.h"

namespace TasksTest {
namespace {

using Game::Entities::Workers::IWorker;
using Game::Managers::PathService::WayPoint;
using Workers = std::vector<IWorker*>;

// Joins the names with commas and no spaces, in list order, as in "Ann,Bob"; an empty list gives
// an empty string. Entries are dereferenced, so the list must not hold null.
std::string Names(const Workers& workers) {
  std::string names;
  for (IWorker* worker : workers) {
    if (!names.empty()) names += ',';
    names += worker->GetSceneObject().Name();
  }
  return names;
}
// Turns a yes-or-no answer into text, so that it fits the same table column as a list of names.
std::string YesNo(bool answer) { return answer ? "yes" : "no"; }

// A switching building on several waypoints.
class TestSwitching final : public TestTarget, public Game::Entities::Interactable::Interfaces::ISwitchingBuilding {
 public:
  // Set apart from the waypoint the object is placed on: while this list is empty the building
  // counts as attached nowhere, even if it was created on Bush_2.
  std::vector<WayPoint*> AttachWayPoints;
  std::vector<WayPoint*> GetAttachWayPoints() const override { return AttachWayPoints; }
};

// A stage that reports shared progress (the several-worker state), and one that does not.
class TestProgressState final : public Game::Entities::Interactable::IState,
                                public Game::Entities::Interactable::Interfaces::IProgressProvider {
 public:
  Engine::GameObject* GetGameObject() const override { return nullptr; }
  // The tests depend on the state offering this interface; the value itself is not checked.
  float GetCurrentProgress() const override { return 0.5f; }
};
class TestPlainState final : public Game::Entities::Interactable::IState {
 public:
  Engine::GameObject* GetGameObject() const override { return nullptr; }
};

// A several-worker site holding a worker while its current state runs.
class TestSite final : public TestTarget,
                       public Game::Entities::Interactable::IStateController,
                       public Game::Entities::Interactable::Interfaces::IWorkerHandlerProvider {
 public:
  // Not owned. A test points it at a state of its own and swaps it to move the site in or out of
  // the several-worker stage.
  Game::Entities::Interactable::IState* Stage = nullptr;
  // Not owned. The reported worker count follows from it: one while it is set, zero when it is
  // null.
  IWorker* Held = nullptr;
  Game::Entities::Interactable::IState* GetCurrentState() const override { return Stage; }
  std::vector<Game::Entities::Interactable::IState*> GetStates() const override { return {Stage}; }
  bool IsLastState() const override { return false; }
  bool IsSpotState() const override { return false; }
  bool IsPreLastState() const override { return false; }
  int GetCurrentWorkerCount() const override { return Held ? 1 : 0; }
  IWorker* GetWorker() const override { return Held; }
  Engine::Vec3 GetWorkerSpawnPosition() const override { return {}; }
};

// An object whose current state yields resources when its work is done.
class TestYieldState final : public Game::Entities::Interactable::IState,
                             public Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider {
 public:
  // A test fills in Give to choose what finishing the work will yield, and may change it while the
  // order is running.
  Game::Entities::Settings::BalanceSettings Balance;
  Engine::GameObject* GetGameObject() const override { return nullptr; }
  const Game::Entities::Settings::BalanceSettings* GetBalanceSettings() const override { return &Balance; }
};
class TestProducer final : public TestTarget, public Game::Entities::Interactable::IStateController {
 public:
  // Mutable because the const GetCurrentState has to hand out a non-const pointer to it.
  mutable TestYieldState Yield;
  Game::Entities::Interactable::IState* GetCurrentState() const override { return &Yield; }
  std::vector<Game::Entities::Interactable::IState*> GetStates() const override { return {GetCurrentState()}; }
  bool IsLastState() const override { return false; }
  bool IsSpotState() const override { return false; }
  bool IsPreLastState() const override { return false; }
};

// A building that produces resources on a countdown.
class TestResourceBuilding final : public Engine::Component,
                                   public Game::Managers::BuildingManager::Interfaces::IResourceProviderBuilding {
 public:
  // The default is so far off that a new building is not due within the forecast window until a
  // test sets a nearer time.
  float LastTime = 3.4028235e38f;
  std::vector<ResourceStack> Give;
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return {}; }
  float GetLastTime() const override { return LastTime; }
  std::vector<ResourceStack> GetGiveResources() const override { return Give; }
};

// Runs a table of queries against four situations. Each situation gets a world of its own, and
// each answer is compared as text with the column for that situation.
TEST(TaskManager, EveryPathQueryGoesFromItsOwnStartToItsOwnEnd) {
  // Situations: the roads open; a rock on Road_1 that nobody will clear; the object of a type that
  // has no home; an object attached to no waypoint. The object stands on Bush_1, Ann in the yard,
  // Bob on Bush_2, the workers' house on WayPoint_House.
  enum Situation { Open, Rock, NoHome, Loose };
  struct Row {
    const char* Query;
    std::function<std::string(TaskWorld&, TestTarget&, TestWorker&, TestWorker&)> Ask;
    // Indexed by the Situation value, so the enumerators, these columns and the labels below must
    // keep the same order.
    std::array<const char*, 4> Expected;
  };
  // Takes the world as an argument because the table is built before the worlds exist. The
  // building is found by worker type and then cast across to its target interface.
  auto home = [](TaskWorld& w) {
    return dynamic_cast<ITaskTarget*>(w.Buildings().GetBuildingForWorkerType(EWorkerType::Worker));
  };
  // The columns tell the queries apart. With no home for the type, those that look that home up
  // say no, while those to a worker, to a given home or for the hero still say yes. With the
  // object attached nowhere, those starting from a given waypoint still say yes. The rock on
  // Road_1 does not affect the way from the yard, because the yard already lies on the house side
  // of it.
  const std::vector<Row> rows = {
      {"to a worker",
       [](auto& w, auto& t, auto& ann, auto&) { return YesNo(w.Tasks().CheckPathAvailable(t, &ann)); },
       {"yes", "no", "yes", "no"}},
      {"to no worker",
       [](auto& w, auto& t, auto&, auto&) {
         // The cast picks the overload for a single worker; without a worker there is no path in
         // any situation.
         return YesNo(w.Tasks().CheckPathAvailable(t, static_cast<IWorker*>(nullptr)));
       },
       {"no", "no", "no", "no"}},
      {"to each worker",
       [](auto& w, auto& t, auto& ann, auto& bob) {
         // The null entry is left out of the answer. The rock cuts off Ann in the yard but not
         // Bob, who comes from Bush_2 by Road_2 without touching Road_1.
         return Names(w.Tasks().CheckPathAvailable(t, Workers{&ann, nullptr, &bob}));
       },
       {"Ann,Bob", "Bob", "Ann,Bob", ""}},
      {"home of its type",
       [](auto& w, auto& t, auto&, auto&) { return YesNo(w.Tasks().CheckPathAvailable(t)); },
       {"yes", "no", "no", "no"}},
      {"worker path",
       [](auto& w, auto& t, auto&, auto&) { return YesNo(w.Tasks().CheckWorkerPathAvailable(t)); },
       {"yes", "no", "no", "no"}},
      {"worker path home",
       [](auto& w, auto& t, auto&, auto&) { return YesNo(w.Tasks().CheckWorkerPathHomeAvailable(t)); },
       {"yes", "no", "no", "no"}},
      {"the hero's home",
       [](auto& w, auto& t, auto&, auto&) { return YesNo(w.Tasks().CheckWorkerPathAvailableForHero(t)); },
       {"yes", "no", "yes", "no"}},
      {"path home",
       [](auto& w, auto& t, auto&, auto&) { return YesNo(w.Tasks().CheckPathHomeAvailable(t)); },
       {"yes", "no", "yes", "no"}},
      {"from Road_2 to the home of its type",
       [](auto& w, auto& t, auto&, auto&) { return YesNo(w.Tasks().CheckPathAvailable(t, w.Point("Road_2"))); },
       {"yes", "no", "no", "yes"}},
      {"from the yard to the home of its type",
       [](auto& w, auto& t, auto&, auto&) { return YesNo(w.Tasks().CheckPathAvailable(t, w.Point("Yard"))); },
       {"yes", "yes", "no", "yes"}},
      {"from the object to a given home",
       [home](auto& w, auto& t, auto&, auto&) { return YesNo(w.Tasks().CheckPathAvailableFromBuild(t, home(w))); },
       {"yes", "no", "yes", "no"}},
      {"from the object to no home",
       [](auto& w, auto& t, auto&, auto&) { return YesNo(w.Tasks().CheckPathAvailableFromBuild(t, nullptr)); },
       {"no", "no", "no", "no"}},
  };
  const char* labels[] = {"open roads", "a rock on Road_1", "no home of its type", "attached nowhere"};
  // Counts through the enumerators as integers, which works because they run from zero without
  // gaps.
  for (int s = Open; s <= Loose; ++s) {
    SCOPED_TRACE(labels[s]);
    // A new world for each situation, so that the rock or a changed type does not carry over into
    // the next one.
    TaskWorld w;
    if (testing::Test::HasFatalFailure()) return;
    w.Home();
    auto& ann = w.Worker("Ann", "Yard");
    auto& bob = w.Worker("Bob", "Bush_2");
    // A pointer, because the last situation swaps in another object.
    TestTarget* target = &w.Target("Bush_1", "Bush_1");
    if (s == Rock) w.Target("Rock", "Road_1");
    if (s == NoHome) target->Type = EWorkerType::Cloud;
    if (s == Loose) {
      // Created directly in the engine's world instead of through the helper that names a
      // waypoint. It shares the position of Bush_1, which shows that standing at a waypoint does
      // not attach an object to it.
      auto& object = w.world.Game->engine->GetWorld().Create("Loose");
      object.SetPosition(w.Point("Bush_1").GetGameObject().Position());
      target = &object.Add<TestTarget>();
    }
    for (const auto& row : rows) EXPECT_EQ(row.Ask(w, *target, ann, bob), row.Expected[s]) << row.Query;
  }
}

// Sends two queries along the same road past a rock that Ann is already clearing, and shows where
// they disagree once a second obstacle lies behind it.
TEST(TaskManager, TheHomeTestTakesTheFirstBlockerItMeetsWhereTheWorkerFilterWantsTheBlockerLast) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "House");
  auto& rock = w.Target<TestBlocker>("Rock", "Road_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(rock, false));
  // The push only records the order; the frame is what gives it to Ann.
  w.Frame();
  ASSERT_NE(ann.Current, nullptr);
  // Half a second left is inside the prediction window, so the rock counts as about to disappear.
  ann.Remaining = 0.5f;
  auto& bush = w.Target("Bush_1", "Bush_1");
  auto* home = dynamic_cast<ITaskTarget*>(w.Buildings().GetBuildingForWorkerType(EWorkerType::Worker));
  auto fromHome = [&] { return w.Tasks().CheckPathAvailableFromBuild(bush, home); };
  // Returns the workers that pass the filter, so a size of 1 means Ann was kept and 0 that she was
  // dropped.
  auto toAnn = [&] { return w.Tasks().CheckPathAvailableWithPrediction(bush, {&ann}).size(); };
  EXPECT_TRUE(fromHome());
  EXPECT_EQ(toAnn(), 1u);
  // The way runs Bush_1, Road_2, Road_1, Yard, House: a stone in the yard comes after the rock.
  w.Target("Stone", "Yard");
  EXPECT_TRUE(fromHome()) << "what follows the first blocker is not looked at";
  EXPECT_EQ(toAnn(), 0u) << "an object after the blocker";
  // The stone has not moved and the answer was yes at 0.5, so the change to no comes from the
  // rock's remaining time alone.
  ann.Remaining = 1.0f;
  EXPECT_FALSE(fromHome()) << "the blocker's worker must finish strictly within the window";
}

TEST(TaskManager, ASwitchingBuildingCutsOffWorkersWithoutAnOpenWayFromEachOfItsWaypoints) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  auto& bob = w.Worker("Bob", "Bush_1");
  // Parts the two workers: Ann is on the yard side, Bob on the side of the bushes.
  w.Target("Stone", "Road_1");
  auto& plain = w.Target("Plain", "Bush_2");
  // The lists are compared directly and not through Names, because the null entry has to come back
  // too and Names would dereference it.
  EXPECT_EQ(w.Tasks().CheckBlockedPathHome(plain, {&ann, nullptr, &bob}), (Workers{&ann, nullptr, &bob}))
      << "any other object passes its workers through unchanged";

  auto& gate = w.Target<TestSwitching>("Gate", "Bush_2");
  EXPECT_EQ(Names(w.Tasks().CheckBlockedPathHome(gate, {&ann, &bob})), "") << "attached nowhere: nobody";
  // Both waypoints lie on Bob's side of the stone.
  gate.AttachWayPoints = {&w.Point("Bush_2"), &w.Point("Road_2")};
  EXPECT_EQ(Names(w.Tasks().CheckBlockedPathHome(gate, {&ann, &bob})), "Bob") << "the stone cuts Ann off";
  // A worker has to reach all the waypoints. Bob gets to Bush_2 but not to the house, and Ann gets
  // to the house but not to Bush_2, so neither remains.
  gate.AttachWayPoints = {&w.Point("Bush_2"), &w.Point("House")};
  EXPECT_EQ(Names(w.Tasks().CheckBlockedPathHome(gate, {&ann, &bob})), "") << "nobody reaches the house side";

  // Bob reaches the gate but not its house side: the order is refused with the way to the house.
  w.Take();
  EXPECT_FALSE(w.Tasks().TryPushTask(gate, false));
  EXPECT_EQ(w.Take(), Journal{"blocked Gate [Bush_2,Road_2,Road_1,Yard,House] 2"});

  // With a side Bob reaches, the frame gives him the order; Ann is not even weighed.
  gate.AttachWayPoints = {&w.Point("Bush_2"), &w.Point("Road_2")};
  ASSERT_TRUE(w.Tasks().TryPushTask(gate, false));
  w.Frame();
  EXPECT_NE(bob.Current, nullptr);
  EXPECT_EQ(ann.Current, nullptr);
}

// Two calls fill an order for two workers, one worker per call; a third is refused. Unlike an
// ordinary order, the push itself assigns the worker, without waiting for a frame.
TEST(TaskManager, AManyWorkerOrderCollectsItsWorkersCallByCallWithoutChargingTheStock) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  auto& bob = w.Worker("Bob", "House");
  w.Stock().Push({Stack(EResourceType::Wood, 1)});
  auto& site = w.Target("Site", "Bush_2");
  site.Count = 2;
  // Three wood against the one in stock, with no order or building due to bring the other two.
  site.Cost = {Stack(EResourceType::Wood, 3)};
  w.Take();
  EXPECT_FALSE(w.Tasks().TryPushManyWorkerTask(site));
  EXPECT_EQ(w.Take(), Journal{"no resources Site (1 stacks)"}) << "nothing is coming that would cover it";

  // The cost now equals the stock exactly, which is enough.
  site.Cost = {Stack(EResourceType::Wood, 1)};
  ASSERT_TRUE(w.Tasks().TryPushManyWorkerTask(site));
  EXPECT_EQ(w.Take(), (Journal{"created Site", "first Site", "run Ann", "bonus update 3", "undo created"}));
  ASSERT_NE(ann.Current, nullptr);
  // Kept so that the second call can be shown to add Bob to this same task and not to make
  // another.
  auto task = ann.Current;
  EXPECT_EQ(task->GetTaskType(), Game::Managers::TaskManager::ETaskType::Async);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 1) << "recorded, not charged";
  // The task is kept apart from the ordinary orders: neither the lookup by target nor the
  // duplicate test sees it, while the combined list does.
  EXPECT_EQ(w.Tasks().GetTaskForTarget(site), nullptr);
  EXPECT_EQ(w.Tasks().GetCurrentTasks(), std::vector<TaskPtr>{task});
  EXPECT_TRUE(w.Tasks().CheckTaskNotDuplicated(site));

  ASSERT_TRUE(w.Tasks().TryPushManyWorkerTask(site));
  EXPECT_EQ(w.Take(), (Journal{"run Bob", "bonus update 3", "undo created"})) << "the same task, a second worker";
  EXPECT_EQ(bob.Current, task);
  EXPECT_EQ(task->GetAssignedWorkers(), (Workers{&ann, &bob}));
  // Both places are taken, so the call fails and leaves nothing in the journal.
  EXPECT_FALSE(w.Tasks().TryPushManyWorkerTask(site));
  EXPECT_EQ(w.Take(), Journal{}) << "full";

  // The refusals before any task is made.
  auto& dragged = w.Target<TestDroppable>("Well", "Bush_1");
  auto& hut = w.Target("Hut", "Bush_1");
  w.Take();
  EXPECT_FALSE(w.Tasks().TryPushManyWorkerTask(dragged));
  // There is no Villager in the level, which is reported as having no workers. Zed below does
  // exist but is busy, which is reported as having no free workers.
  hut.Type = EWorkerType::Villager;
  EXPECT_FALSE(w.Tasks().TryPushManyWorkerTask(hut));
  auto& zed = w.Worker("Zed", "Yard", EWorkerType::Zarozido);
  zed.State = EWorkerState::Busy;
  // With no time left Zed would fit any prediction window, so the refusal cannot be put down to a
  // long wait.
  zed.Remaining = 0;
  hut.Type = EWorkerType::Zarozido;
  EXPECT_FALSE(w.Tasks().TryPushManyWorkerTask(hut));
  EXPECT_EQ(w.Take(), (Journal{"no workers Hut", "no free workers Hut"}))
      << "a drag-and-drop object is refused silently; a busy Zarozido is never a fallback";
}

// The check before the task is made and the choice of a worker after it follow different rules.
// Ann passes the first and fails the second, so a task that was already announced has to be taken
// back.
TEST(TaskManager, AManyWorkerOrderThatFindsNoWorkerAfterAnnouncingItselfIsWithdrawn) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  ann.State = EWorkerState::Busy;
  ann.Remaining = 0.5f;  // within the order window, but the many-worker choice allows none
  auto& site = w.Target("Site", "Bush_2");
  w.Take();
  EXPECT_FALSE(w.Tasks().TryPushManyWorkerTask(site));
  // The two entries must come as a pair: whoever heard of the task is also told that it is gone.
  EXPECT_EQ(w.Take(), (Journal{"created Site", "removed Site"}));
  EXPECT_TRUE(w.Tasks().GetCurrentTasks().empty());
  EXPECT_EQ(ann.Current, nullptr);
}

// The site costs three wood and the stock holds one, so each step asks whether the missing two are
// due in time.
TEST(TaskManager, TheStockForecastCountsYieldsOfOrdersAndBuildingsDueStrictlyWithinTheWindow) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  w.Stock().Push({Stack(EResourceType::Wood, 1)});
  auto& site = w.Target("Site", "Bush_2");
  site.Cost = {Stack(EResourceType::Wood, 3)};
  // Asks afresh on each call, so changes to the yields, times and cost made in between take
  // effect.
  auto forecast = [&] { return w.Tasks().CheckRequireResourcesWithPrediction(site); };
  EXPECT_FALSE(forecast()) << "two wood short";

  auto& tree = w.Target<TestProducer>("Tree", "Bush_1");
  // One in stock and two from the tree make exactly the three needed.
  tree.Yield.Balance.Give = {Stack(EResourceType::Wood, 2)};
  ASSERT_TRUE(w.Tasks().TryPushTask(tree, false));
  EXPECT_TRUE(forecast()) << "an order nobody works on yet counts";
  w.Frame();
  ASSERT_NE(ann.Current, nullptr);
  // Together with the next value this brackets the limit: 0.99 is inside the window and 1.0 is
  // already outside.
  ann.Remaining = 0.99f;
  EXPECT_TRUE(forecast());
  ann.Remaining = 1.0f;
  EXPECT_FALSE(forecast()) << "strictly within";
  // The time is brought back inside the window, so the kind of resource is the only reason left
  // for a no.
  tree.Yield.Balance.Give = {Stack(EResourceType::Food, 5)};
  ann.Remaining = 0.5f;
  EXPECT_FALSE(forecast()) << "food does not pay for wood";

  auto& mill = w.world.Game->engine->GetWorld().Create("Mill").Add<TestResourceBuilding>();
  // The mill has no order and no worker; registering it with the building manager is what brings
  // it into the forecast.
  w.Buildings().RegisterBuilding(mill);
  // Two stacks of the same type have to be added up: 1 in stock + 1 + 1 = 3. The tree still yields
  // food and does not help.
  mill.Give = {Stack(EResourceType::Wood, 1), Stack(EResourceType::Wood, 1)};
  mill.LastTime = 1.0f;
  EXPECT_FALSE(forecast());
  mill.LastTime = 0.5f;
  EXPECT_TRUE(forecast()) << "two stacks of one each";
  site.Cost = {Stack(EResourceType::Wood, 3), Stack(EResourceType::Gold, 1)};
  EXPECT_FALSE(forecast()) << "gold is still missing";
  // Back to the cost that was just covered, so that switching the prediction off is the only
  // difference.
  site.Cost = {Stack(EResourceType::Wood, 3)};
  w.Tasks().DisablePrediction();
  EXPECT_FALSE(forecast()) << "no window: only what is already here";
}

TEST(TaskManager, RunningTasksAreThoseNotTakenOverByTheirObjectAndEveryDropOrManyWorkerTask) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  EXPECT_FALSE(w.Tasks().IsHaveAnyRunningTasks());
  auto& bush = w.Target("Bush_2", "Bush_2");
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  auto order = w.Tasks().GetTaskForTarget(bush);
  EXPECT_TRUE(w.Tasks().IsHaveAnyRunningTasks()) << "a pending order counts";
  // Set by hand to stand for an object that has taken over its order. The order stays in the
  // manager's list, as the last check of this test shows.
  w.Tasks().SetTaskStatus(order, ETaskStatus::WaitingCancel);
  EXPECT_FALSE(w.Tasks().IsHaveAnyRunningTasks()) << "the object has taken it over";
  auto& well = w.Target<TestDroppable>("Bush_1", "Bush_1");
  // Ann is still free, because no frame has run to give her the bush. A drop task is assigned
  // during the push, so her current task can be read right after it.
  ASSERT_TRUE(w.Tasks().TryPushDropTask(well, ann));
  EXPECT_TRUE(w.Tasks().IsHaveAnyRunningTasks());
  EXPECT_EQ(w.Tasks().GetCurrentTasks(), (std::vector<TaskPtr>{order, ann.Current})) << "orders, then drop tasks";
}

// Ann's order belongs to the bush while the site merely holds her. Cancelling on the site
// therefore has to free her without cancelling anything.
TEST(TaskManager, ACancelOnASiteHoldingAWorkerLetsTheWorkerGoAndLeavesEveryOrderAsItIs) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  w.Stock().Push({Stack(EResourceType::Wood, 5)});
  auto& bush = w.Target("Bush_2", "Bush_2");
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  w.Frame();
  auto annsOrder = w.Tasks().GetTaskForTarget(bush);
  ASSERT_EQ(ann.Current, annsOrder);
  TestProgressState working;
  TestPlainState idle;
  auto& site = w.Target<TestSite>("Site", "Bush_1");
  // This state reports progress, which is what makes a cancel release the held worker instead of
  // cancelling an order.
  site.Stage = &working;
  site.Held = &ann;
  w.Take();
  EXPECT_TRUE(w.Tasks().TryCancelTask(site, true)) << "also with no order on the site";
  EXPECT_EQ(w.Take(), (Journal{"cancel Ann", "bonus update 3"}));
  // The bush order loses its worker but stays pending, so it can be handed out again.
  EXPECT_EQ(annsOrder->GetAssignedWorkersCount(), 0);
  EXPECT_EQ(annsOrder->GetStatus(), ETaskStatus::Pending);

  site.Held = nullptr;
  EXPECT_TRUE(w.Tasks().TryCancelTask(site, true));
  EXPECT_EQ(w.Take(), Journal{}) << "holding nobody: nothing to do, still done";
  // The plain state leads to the ordinary cancel, and that fails because the site has no order
  // yet.
  site.Stage = &idle;
  EXPECT_FALSE(w.Tasks().TryCancelTask(site, true)) << "not in its several-worker state: an ordinary cancel";

  // The site's own order: the release leaves it and its stacks alone; the forced cancel does not
  // release, it cancels.
  site.Cost = {Stack(EResourceType::Wood, 2)};
  // Run before the site's order is pushed, so that Ann goes back to the bush and the new order
  // stays without a worker.
  w.Frame();  // Ann takes her order again
  ASSERT_TRUE(w.Tasks().TryPushTask(site, false));
  auto siteOrder = w.Tasks().GetTaskForTarget(site);
  site.Stage = &working;
  site.Held = &ann;
  EXPECT_TRUE(w.Tasks().TryCancelTask(site, false));
  EXPECT_EQ(siteOrder->GetStatus(), ETaskStatus::Pending);
  // The push charged two of the five wood. The release refunds nothing, so three remain.
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 3);
  w.Tasks().ToggleCancel(false);
  EXPECT_FALSE(w.Tasks().TryCancelTask(site, false)) << "the gate comes first";
  w.Tasks().ToggleCancel(true);
  // The site still holds Ann and is still in its several-worker state, so without this flag the
  // call would release her and succeed.
  siteOrder->SetIgnoreCancel(true);
  EXPECT_FALSE(w.Tasks().TryCancelTask(site, false)) << "so does the order's ignore flag";
  siteOrder->SetIgnoreCancel(false);
  EXPECT_TRUE(w.Tasks().TryForceCancelTask(site));
  EXPECT_EQ(siteOrder->GetStatus(), ETaskStatus::Cancelled);
  // The forced cancel gives the two wood back: 3 + 2 = 5.
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 5);
}

// Blocks the way home after Dispose, to show that the manager no longer reacts, and then
// initializes it again, to show that it catches up.
TEST(TaskManager, DisposeStopsThePathChangeRecheckAndKeepsTheOrders) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Road_2");
  ann.State = EWorkerState::Busy;
  // Ann is far too busy to take the order, so it is still pending after the frame.
  ann.Remaining = 100;
  auto& bush = w.Target("Bush_1", "Bush_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  w.RealTimePasses(1);
  w.Frame();
  w.Tasks().Dispose();
  // The yard lies between Bush_1 and the house, so a manager that was still listening would have
  // to re-check the order.
  w.Target("Stone", "Yard");  // nobody's, on the way home
  auto order = w.Tasks().GetTaskForTarget(bush);
  ASSERT_NE(order, nullptr) << "the lists are left as they are";
  EXPECT_EQ(order->GetStatus(), ETaskStatus::Pending) << "no longer re-checked";
  EXPECT_EQ(w.Tasks().GetCurrentTasks().size(), 1u);
  w.Take();
  w.Tasks().Initialize();
  // The second entry is the late answer to the stone, which was placed while the manager was
  // disposed.
  EXPECT_EQ(w.Take(), (Journal{"path changed", "status Bush_1 5"})) << "its one path change re-checks at once";
}

}  // namespace
}  // namespace TasksTest

namespace TasksTest {
namespace {

TEST(TaskManager, TheTutorialSwitchesReachTheLevelsManagerThroughItsTwoInterfaces) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& cancel = w.world.InLevel<Game::Managers::TaskManager::ITaskCancelControl>();
  auto& prediction = w.world.InLevel<Game::Managers::TaskManager::ITaskPredictionProvider>();
  // The interface reference is cast back to the whole object before the addresses are compared; a
  // separate instance behind the interface would fail here.
  EXPECT_EQ(dynamic_cast<Game::Managers::TaskManager::TaskManager*>(&cancel), &w.Tasks());
  EXPECT_EQ(dynamic_cast<Game::Managers::TaskManager::TaskManager*>(&prediction), &w.Tasks());
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  ann.State = EWorkerState::Busy;
  // Busy but inside the window, so Ann is offered only while prediction is on. That makes the
  // switch visible in the result.
  ann.Remaining = 0.5f;
  auto& bush = w.Target("Bush_1", "Bush_1");
  prediction.DisablePrediction();
  EXPECT_TRUE(w.Tasks().CheckFreeWorkerAvailable(bush).empty());
  prediction.EnablePrediction();
  EXPECT_EQ(w.Tasks().CheckFreeWorkerAvailable(bush).size(), 1u);
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  // The same cancel is tried with the gate shut and then open, so the order itself cannot be the
  // reason for the refusal.
  cancel.ToggleCancel(false);
  EXPECT_FALSE(w.Tasks().TryCancelTask(bush, false));
  cancel.ToggleCancel(true);
  EXPECT_TRUE(w.Tasks().TryCancelTask(bush, false));
}

// The level rules (the extra worker's spell) ask the level's task manager about a worker's order and
// cancel it through their own interface.
TEST(TaskManager, TheLevelRulesReachTheManagerThroughTheirCancelInterface) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& provider = w.world.InLevel<Game::Managers::TaskManager::ITaskCancelProvider>();
  EXPECT_EQ(dynamic_cast<Game::Managers::TaskManager::TaskManager*>(&provider), &w.Tasks());
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  auto& bush = w.Target("Bush_1", "Bush_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  // Without this frame the order would have no worker, and the lookup by worker would find
  // nothing.
  w.Frame();
  const auto task = provider.GetTaskForWorker(ann);
  ASSERT_TRUE(task);
  EXPECT_EQ(task, w.Tasks().GetTaskForTarget(bush));
  EXPECT_TRUE(provider.TryCancelTask(bush, false));
  // The cancel also has to detach Ann, or the lookup would still return the cancelled task.
  EXPECT_FALSE(provider.GetTaskForWorker(ann));
}

}  // namespace
}  // namespace TasksTest
