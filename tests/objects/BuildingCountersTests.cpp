// The counters and icons of the shipped buildings, over a real level: a store's stones, the stall's
// number, the worker house's figures inside, its row of worker icons and its build icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/Signals/ObjectSignals.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorker.h"
#include "objects/Components/BuildingStateIcon.h"
#include "objects/Components/StorageCounter.h"
#include "objects/Components/TradeCounter.h"
#include "objects/Components/WorkerCounter.h"
#include "objects/Components/WorkerIcon.h"
#include "objects/Components/WorkerIconController.h"
#include "objects/Storage/StorageStateController.h"
#include "objects/Trader/TraderStateController.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "objects/WorkerIcon/Signals/WorkerComponentSignals.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/objects/BuildingComponentsLevel.h"

namespace ComponentsTest {
namespace {

using namespace Game::Entities::Interactable::Components;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::StorageStateController;
using Game::Entities::Interactable::TraderStateController;
using Game::Entities::Interactable::WorkerBuilding;
using Game::Entities::Workers::IWorker;
namespace ObjectSignals = Game::Entities::Interactable::Signals;

// Reads the renderers' own switch, in the order given. The stones and the trade signs are hidden
// by it, while the icon and figure tests look at ActiveSelf of the objects.
std::vector<bool> Shown(const std::vector<Render::SpriteRenderer*>& renderers) {
  std::vector<bool> shown;
  for (auto* renderer : renderers) shown.push_back(renderer->Enabled());
  return shown;
}

// One fixture for several suites: the aliases below give it the suite name of the part under test,
// and each test still gets a level of its own.
class LevelZero : public LevelObjects {
 protected:
  void SetUp() override { world.EnterGameplay(0); }
  WorkerBuilding& House() { return *Object("House").Get<WorkerBuilding>(); }
  WorkerIconController& Icons() { return *Object("House").GetInChildren<WorkerIconController>(true); }
};

using StorageCounterTest = LevelZero;

// The number of stones shown equals Count, filled from the front: 2 gives {true, true}, 1 gives
// {true, false} and 0 gives {false, false}. Two different signals are used on the way down, since
// the counter has to refresh on both.
TEST_F(StorageCounterTest, EveryStoneStandsForALoadLeftAndAStateChangeWithoutALoadChangesNothing) {
  if (HasFatalFailure()) return;
  for (const char* name : {"Bush_1", "Bush_2"}) {
    Engine::GameObject& bush = Object(name);
    auto& store = *bush.Get<StorageStateController>();
    auto* counter = bush.GetInChildren<StorageCounter>(true);
    ASSERT_NE(counter, nullptr) << name;
    ASSERT_TRUE(counter->IsBuilt()) << name;
    // The renderers are collected once and read again after each signal, so the test follows the
    // same two stones throughout.
    const auto stones = counter->GetGameObject().GetAllInChildren<Render::SpriteRenderer>();
    ASSERT_EQ(stones.size(), 2u);
    EXPECT_EQ(Shown(stones), (std::vector<bool>{true, true})) << name;
    // Count is written directly, past the store's own way of spending a load, so the signal has to
    // be fired by hand for the counter to read it.
    store.Count = 1;
    ObjectBus(bush).Fire(ObjectSignals::StateChangedSignal{});
    EXPECT_EQ(Shown(stones), (std::vector<bool>{true, false}));
    store.Count = 0;
    ObjectBus(bush).Fire(ObjectSignals::InteractionFinishedSignal{});
    EXPECT_EQ(Shown(stones), (std::vector<bool>{false, false}));
  }
}

using WorkerIconControllerTest = LevelZero;

// Goes through a worker's whole stay: the start of the level, everyone home, one out, and that one
// unregistered. The same check runs after each step, so the rules of the row must hold in between
// and not just at the end.
TEST_F(WorkerIconControllerTest, EachWorkerHasAnIconLitAtHomeDimmedOutsideAndTheLitOnesComeFirst) {
  if (HasFatalFailure()) return;
  WorkerBuilding& house = House();
  WorkerIconController& icons = Icons();
  const auto& workers = house.GetWorkers();
  // With a single worker the order of lit and dimmed icons could not be seen.
  ASSERT_GE(workers.size(), 2u);
  ASSERT_EQ(icons.Row().size(), workers.size()) << "one icon per worker of the house";
  // Walks the row as it is at the moment of the call. For each place it compares the icon with its
  // worker's whereabouts, its position with the one the house gives for that place, and its two
  // pictures with its state, exactly one of which may be active.
  auto check = [&](const char* when) {
    const auto row = icons.Row();
    bool dimmedSeen = false;
    for (size_t i = 0; i < row.size(); ++i) {
      WorkerIcon* icon = icons.IconOf(row[i]);
      ASSERT_NE(icon, nullptr);
      const bool lit = icon->State == WorkerIcon::EState::Enable;
      EXPECT_EQ(lit, row[i]->IsWorkerInBuilding()) << when << ": place " << i << " " << row[i]->GetSceneObject().Name()
                                                   << " of " << row.size();
      // dimmedSeen stays true from the first dimmed icon on. Lit, lit, dimmed passes, while lit,
      // dimmed, lit fails at place 2.
      EXPECT_FALSE(lit && dimmedSeen) << when << ": a lit icon after a dimmed one";
      dimmedSeen = dimmedSeen || !lit;
      // The position belongs to the place in the row and not to the worker, so a worker that
      // changes place must have its icon moved as well.
      EXPECT_EQ(icon->GetGameObject().Position(), house.GetPositionWorkerIcon(static_cast<int>(i))) << when;
      EXPECT_EQ(icon->GetGameObject().Find("Enable")->ActiveSelf(), lit) << when;
      EXPECT_EQ(icon->GetGameObject().Find("Disable")->ActiveSelf(), !lit) << when;
    }
  };
  check("at the start");
  // Everyone home, then the first one out: its icon is dimmed and goes last.
  for (IWorker* worker : workers)
    if (!worker->IsWorkerInBuilding()) house.WorkerEnter(*worker);
  check("all home");
  // With everyone home the front icon is lit and has others behind it, so sending this worker out
  // must move it the whole length of the row.
  IWorker* first = icons.Row().front();
  first->WorkerExit();
  check("one out");
  EXPECT_EQ(icons.Row().back(), first);
  // Unregistered: its icon is hidden and freed, the rest close up.
  WorkerIcon* freed = icons.IconOf(first);
  // The icon was fetched before this call because afterwards IconOf has nothing to return for the
  // worker. The pointer is then used to see that both pictures are off and that the same icon is
  // offered again.
  house.UnregisteredWorker(*first);
  EXPECT_EQ(icons.IconOf(first), nullptr);
  EXPECT_FALSE(freed->GetGameObject().Find("Enable")->ActiveSelf());
  EXPECT_FALSE(freed->GetGameObject().Find("Disable")->ActiveSelf());
  EXPECT_EQ(icons.GetUnusedIcon(), freed) << "the first spare icon in the row's authored order";
  check("one gone");
}

// A worker of nobody's, under a name of its own.
class Stranger final : public KernelTest::WorkerDefaults<> {
 public:
  // Keeps a reference only, so the object must outlive the stranger. Its name is what the
  // controller's warning prints, hence "for Finish" below.
  explicit Stranger(Engine::GameObject& object) : _object(object) {}
  Engine::GameObject& GetSceneObject() override { return _object; }
  Game::Entities::Enums::EWorkerType GetWorkerType() const override { return Game::Entities::Enums::EWorkerType::Worker; }
  void StartExitSequence(Engine::GameObject*) override {}

 private:
  Engine::GameObject& _object;
};

// The icons run out because the house's own workers already hold some of them. With 6 icons and 2
// workers, for example, 8 strangers come, 4 get an icon and 4 go without, yet a single warning is
// expected.
TEST_F(WorkerIconControllerTest, AWorkerRegisteredWithNoSpareIconGetsNoneAndTheBuildingIsNamedOnce) {
  if (HasFatalFailure()) return;
  WorkerIconController& icons = Icons();
  auto& bus = ObjectBus(Object("House"));
  // Counts the icons both taken and spare, which is the most the row can ever hold.
  const size_t iconCount = icons.GetGameObject().GetAllInChildren<WorkerIcon>(true).size();
  std::vector<std::unique_ptr<Stranger>> strangers;
  // Two more than there are icons, so that some are refused even if the house had no workers at
  // all.
  for (size_t i = 0; i < iconCount + 2; ++i) strangers.push_back(std::make_unique<Stranger>(Object("Finish")));
  // Whatever the level logged while starting must not be counted among the complaints compared
  // below.
  Log().Clear();
  for (auto& stranger : strangers)
    bus.Fire(Game::Entities::Interactable::Components::Signals::WorkerCreatedSignal{stranger.get()});
  EXPECT_EQ(icons.Row().size(), iconCount) << "every icon taken, none twice";
  EXPECT_EQ(icons.GetUnusedIcon(), nullptr);
  // The whole list is compared, so a second warning for the next refused worker would fail here,
  // as would a complaint from elsewhere.
  EXPECT_EQ(Complaints(), std::vector<std::string>{"WorkerIconController: the building Level/House has no spare worker "
                                                   "icon for Finish; the worker has none"});
  // A worker without an icon comes and goes without harm.
  bus.Fire(Game::Entities::Interactable::Components::Signals::WorkerEnterSignal{strangers.back().get()});
  // The last stranger is the one used because it came after the icons had run out. None of the
  // three signals may disturb the row or take an icon from another worker.
  bus.Fire(Game::Entities::Interactable::Components::Signals::WorkerExitSignal{strangers.back().get()});
  bus.Fire(Game::Entities::Interactable::Components::Signals::WorkerRemovedSignal{strangers.back().get()});
  EXPECT_EQ(icons.Row().size(), iconCount);
  // The row holds pointers to strangers owned by the vector above, which dies at the end of this
  // test and before the level does. Removing them first leaves no pointer to a destroyed worker in
  // the controller.
  for (auto& stranger : strangers)
    bus.Fire(Game::Entities::Interactable::Components::Signals::WorkerRemovedSignal{stranger.get()});
}

using WorkerCounterTest = LevelZero;

// Each comparison asks the house afresh how many workers are inside, so the test does not depend
// on how many the level starts with.
TEST_F(WorkerCounterTest, AFigureStandsForEachWorkerInsideInTheCurrentStageAndNoMoreThanThereAreFigures) {
  if (HasFatalFailure()) return;
  WorkerBuilding& house = House();
  auto* counter = Object("House").GetInChildren<WorkerCounter>(true);
  ASSERT_NE(counter, nullptr);
  const auto figures = counter->GetGameObject().GetAllInChildren<Skeleton::SkeletalView>(true);
  ASSERT_GE(figures.size(), 2u);
  auto active = [&] {
    std::vector<bool> on;
    for (auto* figure : figures) on.push_back(figure->GetGameObject().ActiveSelf());
    return on;
  };
  // The first `inside` figures are on and the rest off, capped at the number of figures: with 6
  // figures, 2 inside gives two on, and 8 inside would give all six and no access past the end.
  auto expected = [&](int inside) {
    std::vector<bool> on(figures.size(), false);
    for (int i = 0; i < inside && i < static_cast<int>(on.size()); ++i) on[static_cast<size_t>(i)] = true;
    return on;
  };
  EXPECT_EQ(active(), expected(house.WorkerInBuildingCount()));
  for (IWorker* worker : house.GetWorkers())
    if (!worker->IsWorkerInBuilding()) house.WorkerEnter(*worker);
  EXPECT_EQ(active(), expected(house.WorkerInBuildingCount()));
  // Covers the way down: a figure has to go out again when a worker leaves.
  house.GetWorkers().front()->WorkerExit();
  EXPECT_EQ(active(), expected(house.WorkerInBuildingCount()));
  // The figures stand inside the building's current stage.
  ObjectBus(Object("House")).Fire(ObjectSignals::StateChangedSignal{});
  // The counter itself is moved under the stage's object, so the figures have to change parent
  // when the building's stage changes.
  EXPECT_EQ(counter->GetGameObject().Parent(), house.GetCurrentState()->GetGameObject());
}

// Uses level 2, since the trade counter is tested on the "Stall" found there.
class TradeCounterTest : public LevelObjects {
 protected:
  void SetUp() override { world.EnterGameplay(2); }
};

// Follows the counter from the authored number of trades to 1 and then to 0. As long as a trade is
// left the first sign and the number show; at 0 the second sign replaces the first.
TEST_F(TradeCounterTest, TheNumberCountsTheTradesLeftAndGivesWayToTheSecondSignWhenTheyAreUsedUp) {
  if (HasFatalFailure()) return;
  Engine::GameObject& stall = Object("Stall");
  auto& trader = *stall.Get<TraderStateController>();
  auto* counter = stall.GetInChildren<TradeCounter>(true);
  ASSERT_NE(counter, nullptr);
  ASSERT_TRUE(counter->IsBuilt());
  auto* text = counter->GetGameObject().GetInChildren<::UI::Text>(true);
  auto* canvas = counter->GetGameObject().GetInChildren<::UI::Canvas>(true);
  const auto signs = counter->GetGameObject().GetAllInChildren<Render::SpriteRenderer>();
  ASSERT_EQ(signs.size(), 2u);
  // Compared with the trader's own count rather than a fixed number, so a change of the level's
  // balance does not break the test.
  EXPECT_EQ(text->GetText(), std::to_string(trader.CountTrading));
  EXPECT_EQ(Shown(signs), (std::vector<bool>{true, false}));
  EXPECT_TRUE(canvas->Enabled());
  // Writing the count tells the counter nothing, so the signal that ends an interaction is fired
  // after it, on the stall's own bus.
  trader.CountTrading = 1;
  ObjectBus(stall).Fire(ObjectSignals::InteractionFinishedSignal{});
  EXPECT_EQ(text->GetText(), "1");
  trader.CountTrading = 0;
  ObjectBus(stall).Fire(ObjectSignals::InteractionFinishedSignal{});
  EXPECT_EQ(Shown(signs), (std::vector<bool>{false, true}));
  // The number goes by switching off its canvas, separately from the signs, so both have to be
  // checked.
  EXPECT_FALSE(canvas->Enabled()) << "the number is gone";
}

using BuildingStateIconTest = LevelZero;

TEST_F(BuildingStateIconTest, TheUpgradeIconFollowsTheStockHidesForATaskAndTheLastStageShowsNothing) {
  if (HasFatalFailure()) return;
  Engine::GameObject& object = Object("House");
  WorkerBuilding& house = House();
  auto* icon = object.GetInChildren<BuildingStateIcon>(true);
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(icon->IsBuilt());
  // Looks the picture up again by name at each call and reads its ActiveSelf, so it gives the
  // present state and not one kept from before.
  auto shown = [&](const char* name) { return icon->GetGameObject().Find(name)->ActiveSelf(); };
  auto& bus = ObjectBus(object);
  // A middle stage: the upgrade icon, in the look the stock gives, whether reachable or not.
  house.SetState(1);
  ASSERT_EQ(icon->State(), BuildingStateIcon::EState::Medium);
  // The path is reported closed before the resources are reported covered: at a middle stage
  // reachability must not matter, and the upgrade picture is expected all the same.
  bus.Fire(ObjectSignals::PathAviabilityChangedSignal{false});
  bus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{true});
  EXPECT_TRUE(shown("PossibleUpdate"));
  EXPECT_FALSE(shown("UnpossibleUpdate"));
  EXPECT_FALSE(shown("PossibleBuild"));
  bus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{false});
  EXPECT_FALSE(shown("PossibleUpdate"));
  EXPECT_TRUE(shown("UnpossibleUpdate"));

  // A task on the house hides both pairs; its removal brings back what the rule gives.
  auto task = std::make_shared<Game::Managers::TaskManager::Task>(
      house, std::vector<Game::Entities::ResourceStack>{}, 0.0f, false, Game::Managers::TaskManager::ETaskType::Sync);
  // Tasks are announced on the level's bus and not on the house's. The task names the house as its
  // target, and that is how the icon can tell that it is concerned.
  world.InLevel<DI::SignalBus>().Fire(Game::Managers::TaskManager::Signals::TaskCreatedSignal{task});
  EXPECT_FALSE(shown("UnpossibleUpdate"));
  // The stock changes while the icon is hidden. The icon must remember this without showing it,
  // because no further resource signal comes before PossibleUpdate is expected at the task's
  // removal.
  bus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{true});
  EXPECT_FALSE(shown("PossibleUpdate")) << "nothing changes while the task stands";
  world.InLevel<DI::SignalBus>().Fire(Game::Managers::TaskManager::Signals::TaskRemovedSignal{task});
  EXPECT_TRUE(shown("PossibleUpdate"));

  // The last stage shows nothing, even with a toolbox in the stock.
  house.SetState(house.GetMaxState());
  EXPECT_EQ(icon->State(), BuildingStateIcon::EState::Last);
  // At this stage there is nothing left to upgrade, so even new stock of this kind must not bring
  // a picture back.
  world.InLevel<Game::Managers::ResourceManager::ResourceManager>().Push({Game::Entities::ResourceStack{1, EResourceType::ToolBox}});
  for (const char* name : {"PossibleUpdate", "UnpossibleUpdate", "PossibleBuild", "UnpossibleBuild"})
    EXPECT_FALSE(shown(name)) << name;
}

// The cost is reported covered first and the path closed after it, then opened: the build picture
// needs the path, and it has to appear on the path signal alone, from the remembered state of the
// stock.
TEST_F(BuildingStateIconTest, TheFirstStageShowsTheBuildIconOnlyWhenReachableAndItPopsOnceThenBobs) {
  if (HasFatalFailure()) return;
  Engine::GameObject& object = Object("House");
  WorkerBuilding& house = House();
  auto* icon = object.GetInChildren<BuildingStateIcon>(true);
  ASSERT_NE(icon, nullptr);
  auto* build = icon->GetGameObject().Find("PossibleBuild")->Get<Render::SpriteRenderer>();
  auto& bus = ObjectBus(object);
  house.SetState(0);
  ASSERT_EQ(icon->State(), BuildingStateIcon::EState::Spot);
  bus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{true});
  bus.Fire(ObjectSignals::PathAviabilityChangedSignal{false});
  EXPECT_FALSE(build->GetGameObject().ActiveSelf()) << "unreachable: no build icon, even with the cost covered";
  bus.Fire(ObjectSignals::PathAviabilityChangedSignal{true});
  EXPECT_TRUE(build->GetGameObject().ActiveSelf());
  EXPECT_TRUE(icon->IsPopping(*build));
  // Shown again while its pop plays: the pop is not restarted.
  const Engine::Vec3 scale = build->GetGameObject().LocalScale();
  // The scale was taken in the frame in which the pop began. Four steps later the pop is still
  // running, and the repeated path signal arrives in the middle of it.
  world.Step(4);
  bus.Fire(ObjectSignals::PathAviabilityChangedSignal{true});
  EXPECT_TRUE(icon->IsPopping(*build));
  // A pop started over would stand at its first scale again, so a difference from it shows that
  // the repeated signal left the motion alone.
  EXPECT_NE(build->GetGameObject().LocalScale(), scale) << "still growing: not started again";
  // Long enough for the pop to end. Bobbing takes over, and the scale must be back at the value
  // taken at the start, so the pop leaves no lasting change in size.
  world.Step(30);
  EXPECT_FALSE(icon->IsPopping(*build));
  EXPECT_TRUE(icon->IsBobbing(*build));
  EXPECT_EQ(build->GetGameObject().LocalScale(), scale);
}

}  // namespace
}  // namespace ComponentsTest
