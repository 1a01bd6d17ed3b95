// A worker's controller given orders by the task manager on level 0 in play: the walk, the wait for
// the others, the work, the carry home or the walk home, for one worker and for several; the objects
// that build the work themselves; an order on an object that cannot be worked; the drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "effects/FXDropResourcesManager/FXDropResourcesManager.h"
#include "effects/FXFloatingResourcesManager/FXFloatingResourcesManager.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "platform/core/Log.h"
#include "tests/workers/WorkerControllerWorld.h"

namespace TasksTest {
namespace {

using Game::Entities::Enums::EInteractionType;
constexpr float Frame = ControllerWorld::FrameSeconds;

// Picks the journal lines that begin with one of the prefixes, in the order they were heard, so a
// test can compare the lines it cares about and ignore the rest. With the prefix "status", "status
// Bush_2 1" is kept and "free Ann" is dropped.
Journal Starting(const Journal& heard, std::initializer_list<const char*> prefixes) {
  Journal out;
  for (const auto& line : heard)
    for (const char* prefix : prefixes)
      if (line.rfind(prefix, 0) == 0) {
        out.push_back(line);
        // Stops at the first match, so a line that fits two prefixes is still kept once.
        break;
      }
  return out;
}

// Compares whole lines, not beginnings as Starting does, so the name has to be part of the line
// asked for.
int Count(const Journal& heard, const std::string& line) {
  return static_cast<int>(std::count(heard.begin(), heard.end(), line));
}

// Frame by frame, what each watched worker did: where it stood (from before the first frame) and what
// its animation showed, and the frame of its first WorkerFreeSignal and of its first WorkerBusySignal
// (its task).
struct Watch {
  // Positions is one entry longer than States: Positions[0] is the place before the first step,
  // Positions[f] the place at the end of step f, and States[f - 1] the animation at the end of
  // that same step.
  struct Seen {
    std::vector<Engine::Vec3> Positions;
    std::vector<EAIAnimationState> States;
    // Both stay -1 until the signal comes, and later signals of the same kind do not change them.
    int FreedAt = -1;
    int RunAt = -1;
    // Seconds from the first free signal to the first frame the worker moved.
    float StandAfterFree() const { return SecondsStillFrom(FreedAt); }
    // Seconds from its task to the first frame the worker moved.
    float StandAfterRun() const { return SecondsStillFrom(RunAt); }
    // Adds up the frames that ended in this state, whether or not they follow one another. Two
    // separate spells of work would be counted together.
    float SecondsIn(EAIAnimationState state) const {
      return static_cast<float>(std::count(States.begin(), States.end(), state)) * Frame;
    }
    // Seconds from the frame of `frame`'s event until the first frame whose end finds the worker
    // moved from where it stood before that frame.
    float SecondsStillFrom(int frame) const {
      // Covers an event that never came (-1) and one from before the first step (0), for which
      // Positions holds no earlier place to compare with.
      if (frame < 1) return -1;
      // The search begins with the event's own frame, so a worker that moves in that frame stood
      // for 0 seconds. With an event in frame 10 and the first move seen at the end of frame 13,
      // the answer is 3 * Frame.
      for (size_t f = frame; f < Positions.size(); ++f)
        if (ControllerWorld::Distance2D(Positions[f], Positions[frame - 1]) > 1e-4f)
          return static_cast<float>(f - frame) * Frame;
      // The worker was not seen to move after the event, which tests must be able to tell from a
      // wait of 0.
      return -1;
    }
  };

  // The handlers capture `this`, so a Watch has to stay where it was built. Build it before the
  // order is pushed when the frame of a signal matters, since signals sent earlier are missed.
  Watch(ControllerWorld& world, std::vector<ControlledWorker*> workers) : w(world), watched(std::move(workers)) {
    for (auto* worker : watched) {
      // The place before any step, which is what a move in frame 1 is measured against.
      seen[worker].Positions.push_back(worker->Position());
      _subscriptions.push_back(w.Bus().Subscribe<Game::Managers::WorkerManager::Signals::WorkerFreeSignal>(
          [this, worker](const auto& s) {
            // The bus carries the signals of all workers, so the handler compares the sender, and
            // it keeps the first frame only. A worker is freed more than once on some ways home,
            // and a later signal would shorten the measured wait.
            if (s.Worker == worker && seen[worker].FreedAt < 0) seen[worker].FreedAt = frame;
          }));
      _subscriptions.push_back(w.Bus().Subscribe<Game::Managers::WorkerManager::Signals::WorkerBusySignal>(
          [this, worker](const auto& s) {
            if (s.Worker == worker && seen[worker].RunAt < 0) seen[worker].RunAt = frame;
          }));
    }
  }

  // Steps until `done` holds (at most `limit` frames); the frames it took, or -1.
  int Until(const std::function<bool()>& done, int limit = 1200) {
    // The condition is asked after the step, so at least one frame passes even if it already held,
    // and a success is 1 or more. That is why callers check for a result greater than 0.
    for (int f = 0; f < limit; ++f) {
      // Counted up before the step, so a signal sent during step f is stored as f, the same index
      // under which that step's end position is kept.
      ++frame;
      w.Frame();
      for (auto* worker : watched) {
        seen[worker].Positions.push_back(worker->Position());
        seen[worker].States.push_back(worker->Animation().State);
      }
      if (done()) return f + 1;
    }
    return -1;
  }

  ControllerWorld& w;
  std::vector<ControlledWorker*> watched;
  std::map<ControlledWorker*, Seen> seen;
  // Steps taken so far. It runs on over several calls of Until, as the recorded positions and
  // states do.
  int frame = 0;

 private:
  // Declared last and therefore destroyed first, before the map that the handlers write to.
  std::vector<DI::Subscription> _subscriptions;
};

// True when the last of them is inside. An empty list would count as home at once.
bool AllHome(const std::vector<ControlledWorker*>& workers) {
  return std::all_of(workers.begin(), workers.end(), [](auto* worker) { return worker->IsWorkerInBuilding(); });
}

// Follows one order for two workers from the push until both are home. Ann is the primary: she
// moves the order through its statuses, tells the object and brings the yield, while Bob walks,
// works and goes home beside her.
TEST(WorkerController, ATwoWorkerOrderRunsItsStatusesOnceAndOnlyThePrimaryCarriesTheYieldWithoutGemsHome) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann");
  auto& bob = w.Worker("Bob");
  auto& bush = w.Target<YieldTarget>("Bush_2", "Bush_2");
  bush.Count = 2;
  bush.Balance.InteractionTime = 1;
  bush.Balance.InteractionType = EInteractionType::Axe;
  // The gem stands between the two stacks that can be carried, so the carried list below shows
  // both that it is left out and that the others keep their order.
  bush.Drop.ResourceStacks = {Stack(EResourceType::Food, 3), Stack(EResourceType::HardGem, 1),
                              Stack(EResourceType::Wood, 2)};
  // With this set, the one drop gives two flights, plain and then golden. CarryWorld leaves it
  // alone and its tests expect a single flight.
  bush.Drop.AdditionalResources = true;
  // The level may begin with a stock, so the yield is checked as a difference from these counts.
  const int food = w.Stock().GetResourceCount(EResourceType::Food);
  const int gems = w.Stock().GetResourceCount(EResourceType::HardGem);
  auto& flights = w.world.InLevel<Game::FX::FXDropResourcesManager>();
  auto& labels = w.world.InLevel<Game::FX::FXFloatingResourcesManager>();
  const size_t flightsBefore = flights.Flights().size();
  const size_t labelsBefore = labels.Labels().size();

  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  // Fetched while the order is open, because the manager no longer answers with it for this object
  // once it has finished. The pointer is compared with Ann's remembered task at the end.
  auto task = w.Tasks().GetTaskForTarget(bush);
  ASSERT_GT(w.RunUntil([&] { return AllHome({&ann, &bob}); }), 0);
  const Journal heard = w.Take();

  // Two workers took part, yet every line stands here once. A helper that reported as well would
  // double some of them.
  EXPECT_EQ(Starting(heard, {"status", "started", "finished", "cancelled"}),
            (Journal{"status Bush_2 1", "status Bush_2 2", "status Bush_2 3", "started Bush_2", "finished(1) Bush_2",
                     "status Bush_2 4"}))
      << "the helper sets no status and never tells the object";
  EXPECT_EQ(Count(heard, "enter Ann"), 1);
  EXPECT_EQ(Count(heard, "enter Bob"), 1);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), food + 3);
  // No count was taken for wood beforehand, so this also relies on the level starting without it.
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 2);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::HardGem), gems) << "gems are never carried home";

  const std::vector<ResourceStack> carried = {Stack(EResourceType::Food, 3), Stack(EResourceType::Wood, 2)};
  const Engine::Vec3 house = w.House().GetGameObject().Position();
  ASSERT_EQ(flights.Flights().size(), flightsBefore + 2) << "the icons fly, and fly again golden";
  EXPECT_EQ(flights.Flights()[flightsBefore].Resources, carried);
  EXPECT_FALSE(flights.Flights()[flightsBefore].Golden);
  EXPECT_TRUE(flights.Flights()[flightsBefore + 1].Golden);
  // The icons start from the house and not from the bush, since the yield is paid out on arrival.
  EXPECT_EQ(flights.Flights()[flightsBefore].From, house);
  ASSERT_EQ(labels.Labels().size(), labelsBefore + 1);
  EXPECT_EQ(labels.Labels().back().Resources, carried);
  EXPECT_FALSE(labels.Labels().back().Negative);

  EXPECT_EQ(ann.Animation().InteractAnimation, 3) << "the axe";
  EXPECT_EQ(bob.Animation().InteractAnimation, 3);
  EXPECT_EQ(ann.GetCurrentTask(), task) << "a finished task is still answered";
  EXPECT_FALSE(ann.Controller().IsContainsResources());
}

// Measures how long each of three workers on one order stands before its first step, to show that
// they do not set out in one clump.
TEST(WorkerController, EachFurtherWorkerOnAnOrderSetsOutAFurtherSevenHundredthsOfASecondLater) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann");
  auto& bob = w.Worker("Bob");
  auto& cid = w.Worker("Cid");
  auto& bush = w.Target<YieldTarget>("Bush_2", "Bush_2");
  bush.Count = 3;
  bush.Balance.InteractionTime = 1;
  // Must exist before the push, so that the signals that hand the workers their task are not
  // missed.
  Watch watch(w, {&ann, &bob, &cid});
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  auto task = w.Tasks().GetTaskForTarget(bush);
  // By the time the work runs the workers have walked to the bush, so there is a first move to
  // find for all three. One that had stood still would answer -1 and fall outside its range below.
  ASSERT_GT(watch.Until([&] { return task->GetStatus() == ETaskStatus::Running; }), 0);

  const float first = watch.seen[&ann].StandAfterRun();
  EXPECT_GE(first, 0);
  EXPECT_LE(first, Frame) << "the first worker sets out at once";
  // The gaps are taken against Ann's own start, so a delay common to all cancels out. Bob follows
  // her by 0.28 s and Cid by 0.42 s, which puts 0.14 s between those two; the tolerance allows for
  // times that come in whole frames.
  EXPECT_NEAR(watch.seen[&bob].StandAfterRun() - first, 0.28f, 1.5f * Frame);
  EXPECT_NEAR(watch.seen[&cid].StandAfterRun() - first, 0.42f, 1.5f * Frame);
}

// What the order is on. The two houses differ in the kind of worker they provide: the same kind as
// those sent there, or another.
enum class TargetKind { Bush, OwnHouse, OtherHouse };

// Runs an order that leaves nothing to carry and measures how long each worker stands between
// being freed and its first step home. The wait depends on the object, on the kind of worker and
// on whether it is the primary.
TEST(WorkerController, AfterAnOrderWithoutAYieldTheWorkersWaitBeforeTheyWalkHomeUnlessTheyWorkedAHouse) {
  struct Case {
    const char* name;
    TargetKind kind;
    EWorkerType workers;
    float primaryWait, helperWait;
  };
  // The numbers are the seconds that Ann, the primary, and then Bob, the helper, stand still. At
  // another kind's house the primary alone skips the wait; with the Player type on a bush it is
  // the helper who skips it.
  const Case cases[] = {
      {"gems only, on a bush", TargetKind::Bush, EWorkerType::Worker, 2, 2},
      {"their own kind's house", TargetKind::OwnHouse, EWorkerType::Worker, 0, 0},
      {"another kind's house", TargetKind::OtherHouse, EWorkerType::Worker, 0, 2},
      {"the player's hero on a bush", TargetKind::Bush, EWorkerType::Player, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerWorld w;
    if (testing::Test::HasFatalFailure()) return;
    auto& ann = w.Worker("Ann", "", c.workers);
    auto& bob = w.Worker("Bob", "", c.workers);
    YieldTarget* target = nullptr;
    if (c.kind == TargetKind::Bush) {
      target = &w.Target<YieldTarget>("Bush_2", "Bush_2");
      // Gems are not carried home, so a drop of nothing but gems leaves the primary as
      // empty-handed as no drop at all.
      target->Drop.ResourceStacks = {Stack(EResourceType::HardGem, 2)};
    } else {
      auto& barn = w.Target<HouseTarget>("Barn", "Bush_1");
      // Equal to the workers' own type in one case and Villager in the other. None of the cases
      // sends villagers, so the second is sure to be a different kind.
      barn.Provided = c.kind == TargetKind::OwnHouse ? c.workers : EWorkerType::Villager;
      target = &barn;
    }
    // The object has to ask for the kind of worker made above, or the Player case would find
    // nobody to take the order.
    target->Type = c.workers;
    target->Count = 2;
    target->Balance.InteractionTime = 0.5f;
    Watch watch(w, {&ann, &bob});
    ASSERT_TRUE(w.Tasks().TryPushTask(*target, false));
    ASSERT_GT(watch.Until([&] { return AllHome({&ann, &bob}); }), 0);
    // A worker that was not freed, or did not move afterwards, gives -1. That lies outside the
    // tolerance even where a wait of 0 is expected.
    EXPECT_NEAR(watch.seen[&ann].StandAfterFree(), c.primaryWait, 2.5f * Frame);
    EXPECT_NEAR(watch.seen[&bob].StandAfterFree(), c.helperWait, 2.5f * Frame);
    EXPECT_FALSE(ann.Controller().IsContainsResources());
  }
}

// Checks where the walk to an order ends. All three objects sit on Bush_1, so the stopping point
// depends on whether the object is a house and whether it names a waypoint.
TEST(WorkerController, AWorkerGoesToThePointInFrontOfAHouseAndToTheWaypointBeforeAnyOtherObject) {
  struct Case {
    const char* name;
    bool house;
    bool houseWayPoint;
    const char* stopsAt;
  };
  const Case cases[] = {
      {"a house on Bush_1: the first waypoint linked to its own", true, true, "Road_2"},
      {"a house that names no waypoint: the house itself", true, false, "Bush_1"},
      {"a bush on Bush_1: the waypoint before it", false, false, "Road_2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerWorld w;
    if (testing::Test::HasFatalFailure()) return;
    auto& ann = w.Worker("Ann");
    YieldTarget* target = nullptr;
    if (c.house) {
      auto& barn = w.Target<HouseTarget>("Barn", "Bush_1");
      // The house names its own point, and the worker then stops at the neighbour linked to it,
      // Road_2. Left empty, the list sends the worker right up to Bush_1.
      if (c.houseWayPoint) barn.WayPoints = {&w.Point("Bush_1")};
      target = &barn;
    } else {
      target = &w.Target<YieldTarget>("Berries", "Bush_1");
    }
    target->Balance.InteractionTime = 1;
    ASSERT_TRUE(w.Tasks().TryPushTask(*target, false));
    auto task = w.Tasks().GetTaskForTarget(*target);
    // Running is the moment to look: the walk there is over, and the walk home, which would change
    // the latest waypoint, has not begun.
    ASSERT_GT(w.RunUntil([&] { return task->GetStatus() == ETaskStatus::Running; }), 0);
    // The waypoint shows which place the walk was aimed at and the distance shows that the worker
    // really stands there, give or take a quarter of a unit.
    EXPECT_EQ(ann.GetWorkerMovementController().GetLatestWayPoint(), &w.Point(c.stopsAt));
    EXPECT_LT(ControllerWorld::Distance2D(ann.Position(), w.Point(c.stopsAt).GetGameObject().Position()), 0.25f);
  }
}

// Both workers do the same 4 s job on one order. The tool box cuts Ann's share to 1 s and leaves
// Bob's at the full 4.
TEST(WorkerController, ABorrowedToolBoxShortensOnlyThePrimaryWorkersWorkToOneSecond) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann");
  auto& bob = w.Worker("Bob");
  auto& barn = w.Target<HouseTarget>("Barn", "Bush_1");
  barn.Provided = EWorkerType::Villager;
  barn.Count = 2;
  barn.Balance.InteractionTime = 4;
  // The box has to be in the stock before the push, because the order borrows it then; the check
  // right after the push finds it there with no frame run in between.
  w.Stock().Push({Stack(EResourceType::ToolBox, 1)});
  ASSERT_TRUE(w.Tasks().TryPushTask(barn, false));
  // The borrowed stack is expected to carry the tool box effect as well as the type, so the
  // expected value sets EffectType by hand.
  ASSERT_EQ(w.Tasks().GetTaskForTarget(barn)->GetBorrowedResources(), (std::vector<ResourceStack>{[] {
              auto box = Stack(EResourceType::ToolBox, 1);
              box.EffectType = EResourceEffectType::ToolBox;
              return box;
            }()}));
  // Built after the push, which is fine here: the test reads animation states and not the frame at
  // which the task was given.
  Watch watch(w, {&ann, &bob});
  ASSERT_GT(watch.Until([&] { return AllHome({&ann, &bob}); }), 0);
  EXPECT_NEAR(watch.seen[&ann].SecondsIn(EAIAnimationState::Working), 1, 2 * Frame);
  EXPECT_NEAR(watch.seen[&bob].SecondsIn(EAIAnimationState::Working), 4, 2 * Frame);
}

// Measures the time spent in the working animation, so the walk, which the spell may change too,
// does not enter the result.
TEST(WorkerController, AWorkerWorksFasterByTheSpellSquaredCappedAndSlowsAgainWhenTheSpellEndsMidWork) {
  struct Case {
    const char* name;
    float spell;
    bool endsMidWork;
    float workSeconds;
  };
  // 3 s of work: at 1.2² = 1.44 it takes 2.08 s; at 2 the factor is capped at 2.5, 1.2 s; a spell
  // of 2 that ends after 0.6 s has done half the work, the other 1.5 s follow at 1.
  const Case cases[] = {{"spell 1.2", 1.2f, false, 3 / 1.44f},
                        {"spell 2, capped", 2, false, 1.2f},
                        {"spell 2 ending midway", 2, true, 0.6f + 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerWorld w;
    if (testing::Test::HasFatalFailure()) return;
    auto& ann = w.Worker("Ann");
    ann.SetSpeedMultiplier(c.spell);
    auto& bush = w.Target<YieldTarget>("Bush_2", "Bush_2");
    bush.Balance.InteractionTime = 3;
    ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
    Watch watch(w, {&ann});
    ASSERT_GT(watch.Until([&] { return ann.Animation().State == EAIAnimationState::Working; }), 0);
    if (c.endsMidWork) {
      // A condition that never holds makes Until step a fixed number of frames while it goes on
      // recording the states, which stepping the world directly would not do. Adding 0.5 rounds to
      // the nearest frame, and one is taken off because the Until above ended on the first working
      // frame. If a frame is a thirtieth of a second, 0.6 s is 18 frames and 17 are left to run.
      watch.Until([] { return false; }, static_cast<int>(0.6f / Frame + 0.5f) - 1);
      ann.SetSpeedMultiplier(1);
    }
    // The count is complete only once the worker has left the state, so the test runs to the first
    // frame that shows something else.
    ASSERT_GT(watch.Until([&] { return ann.Animation().State != EAIAnimationState::Working; }), 0);
    EXPECT_NEAR(watch.seen[&ann].SecondsIn(EAIAnimationState::Working), c.workSeconds, 2 * Frame);
  }
}

// Works its own way: the object queues a step of its own that takes half a second.
class OwnWayTarget final : public YieldTarget {
 public:
  // What the object was handed at each request, in the order of the requests. `queued` is the
  // length of the worker's queue before the object adds its own step.
  struct Call {
    std::string worker;
    float multiplier;
    bool primary;
    ETaskStatus status;
    int queued;
  };
  std::vector<Call> Calls;

  bool IsProvideCustomPipeline() const override { return true; }
  // Called once for each worker on the order. It notes the arguments and then queues one step, so
  // the test can see both what came in and that the controller goes on after a step it did not
  // make. The facade must be a ControlledWorker, or the cast throws.
  void ProvisionCustomPipeline(Game::AI::AIController& aiController, Task& task, Game::Entities::Workers::IAIFacade& facade,
                               float multiplier, bool isPrimaryMode) override {
    auto& worker = dynamic_cast<ControlledWorker&>(facade);
    // Read before the push below, or the object's own step would be counted as well.
    Calls.push_back({worker.GetGameObject().Name(), multiplier, isPrimaryMode, task.GetStatus(),
                     aiController.GetTaskCount()});
    // The step keeps a reference to this object, so the object has to outlive the worker's queue.
    aiController.PushTask(std::make_unique<OwnStep>(*this, worker.GetGameObject().Name()));
  }

 private:
  class OwnStep final : public Game::AI::AITask {
   public:
    OwnStep(OwnWayTarget& target, std::string worker) : _target(target), _worker(std::move(worker)) {}
    void Start(Game::Entities::Workers::IAIFacade& facade) override {
      AITask::Start(facade);
      // Note adds the object's name at the end, so the journal reads "own step of Ann on Well".
      _target.Note("own step of " + _worker + " on");
    }
    // Returning true ends the step. The count starts at 15 and is lowered before the comparison,
    // so the 15th tick is the last.
    bool Tick(Game::Entities::Workers::IAIFacade&) override { return --_ticks <= 0; }

   private:
    OwnWayTarget& _target;
    std::string _worker;
    int _ticks = 15;
  };
};

// The object queues the work itself, but the controller still sets the status first, lets the
// helper start later, finishes the order through the primary and sends the yield home with her.
TEST(WorkerController, AnObjectThatWorksItsOwnWayGetsTheQueueWithTheSpellTimesTotemFactorAndThePrimaryEndsTheTask) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann");
  auto& bob = w.Worker("Bob");
  for (auto* worker : {&ann, &bob}) {
    // The object should receive 1.5 × 2 = 3. The work speed would be 1.5² × 2 = 4.5, cut to 2.5,
    // so the two rules cannot be mistaken for one another here.
    worker->Controller().SetSpeedMultiplier(1.5f);
    worker->Controller().SetTotemMultiplier(2);
  }
  auto& well = w.Target<OwnWayTarget>("Well", "Bush_1");
  well.Count = 2;
  well.Drop.ResourceStacks = {Stack(EResourceType::Gold, 1)};
  const int gold = w.Stock().GetResourceCount(EResourceType::Gold);
  ASSERT_TRUE(w.Tasks().TryPushTask(well, false));
  ASSERT_GT(w.RunUntil([&] { return AllHome({&ann, &bob}); }), 0);

  ASSERT_EQ(well.Calls.size(), 2u);
  EXPECT_EQ(well.Calls[0].worker, "Ann");
  EXPECT_TRUE(well.Calls[0].primary);
  EXPECT_FALSE(well.Calls[1].primary);
  for (const auto& call : well.Calls) {
    EXPECT_FLOAT_EQ(call.multiplier, 3) << "m × t, not the capped work speed";
    EXPECT_EQ(call.status, ETaskStatus::Preparing) << "set for every worker before the object is asked";
  }
  EXPECT_EQ(well.Calls[0].queued, 0);
  EXPECT_EQ(well.Calls[1].queued, 1) << "the helper's join delay comes first";
  // Status 1 is set once for each worker, before the object is asked. Statuses 2 and 3 of the
  // usual course do not appear, and 4 comes once although two workers finish a step.
  EXPECT_EQ(Starting(w.Take(), {"status", "own step"}),
            (Journal{"status Well 1", "own step of Ann on Well", "status Well 1", "own step of Bob on Well",
                     "status Well 4"}));
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Gold), gold + 1) << "the primary carried the yield home";
}

// Takes orders and can be worked, but has no numbers to work it by.
class UnsetTarget final : public Engine::Component,
                          public KernelTest::InteractableDefaults<>,
                          public KernelTest::TaskTargetDefaults<>,
                          public Game::Interfaces::IResourceProvider {
 public:
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  EWorkerType GetWorkerType() const override { return EWorkerType::Worker; }
  std::vector<ResourceStack> GetRequireResourceStack() override { return {}; }
  std::vector<ResourceStack> GetProvidedResources() override { return {}; }
  std::vector<ResourceStack> GetProvidedResourcesForDeadlockManager() override { return {}; }
  std::vector<ResourceStack> GetProvidedResourcesWithAdditional() override { return {}; }
  // The yield is empty, but the interface is there, so the check for IResourceProvider passes and
  // the lack of IBalanceSettingsProvider is what gets reported.
  Game::Interfaces::DropResources GetDropResources() override { return {}; }
};

// The order is called off as soon as the worker finds it cannot be worked: its cost goes back to the
// stock, nobody stays on it, and the object takes orders again.
TEST(WorkerController, AnOrderOnAnObjectWithoutAYieldOrNumbersIsReportedByNameAndTheWorkerGoesHome) {
  struct Case {
    const char* missing;
    bool balance;
  };
  // The flag says whether the object has balance numbers. With them it is a TestTarget, which
  // lacks the yield; without them it is an UnsetTarget, which lacks the numbers.
  for (const Case c : {Case{"IResourceProvider", true}, Case{"IBalanceSettingsProvider", false}}) {
    SCOPED_TRACE(c.missing);
    ControllerWorld w;
    if (testing::Test::HasFatalFailure()) return;
    auto& ann = w.Worker("Ann");
    const int food = w.Stock().GetResourceCount(EResourceType::Food);
    ITaskTarget* target = nullptr;
    if (c.balance) {
      auto& stump = w.Target<TestTarget>("Stump", "Bush_2");
      // Gives the order a cost, so the stock check at the end proves a refund in this case. The
      // UnsetTarget asks for nothing, and there the same check shows merely that the stock is
      // unchanged.
      stump.Cost = {Stack(EResourceType::Food, 1)};
      target = &stump;
    } else {
      target = &w.Target<UnsetTarget>("Stump", "Bush_2");
    }
    ASSERT_TRUE(w.Tasks().TryPushTask(*target, false));
    // Held by the test because the manager has dropped the order by the end, while its status and
    // its worker count are still to be read.
    const auto task = w.Tasks().GetTaskForTarget(*target);
    ASSERT_NE(task, nullptr);
    ASSERT_GT(w.RunUntil([&] { return ann.IsWorkerInBuilding(); }), 0);
    // The message names the object, the missing interface and the worker, so a wrongly set up
    // object can be found from the log.
    EXPECT_TRUE(w.world.Game->Log->Contains(
        Engine::LogLevel::Error, fmt::format("WorkerController: {} has no {} to work by; {} goes home instead",
                                             target->GetSceneObject().Path(), c.missing,
                                             ann.GetGameObject().Path())));
    EXPECT_EQ(Starting(w.Take(), {"status", "started", "free", "enter"}),
              (Journal{"status Stump 5", "free Ann", "free Ann", "enter Ann"}))
        << "called off, then freed by the go-home step and once more on the way";
    EXPECT_EQ(task->GetStatus(), ETaskStatus::Cancelled);
    EXPECT_EQ(task->GetAssignedWorkersCount(), 0);
    EXPECT_EQ(ann.GetCurrentTask(), nullptr);
    EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), food);
    EXPECT_EQ(w.Tasks().GetTaskForTarget(*target), nullptr);
  }
}

// Ann takes the yield of Bush_2 home; her house's stand point is on the Yard.
struct CarryWorld : ControllerWorld {
  // Leaves with the order pushed and no frame run yet. If the world failed to start, the pointers
  // stay null, so a test has to check for a fatal failure before it uses them.
  CarryWorld() {
    if (testing::Test::HasFatalFailure()) return;
    // Where a worker who is cut off comes back into sight. Being on the Yard, it can be told apart
    // from the place where she vanished.
    House().Stand = Point("Yard").GetGameObject().Position();
    ann = &Worker("Ann");
    bush = &Target<YieldTarget>("Bush_2", "Bush_2");
    bush->Balance.InteractionTime = 0.5f;
    bush->Drop.ResourceStacks = {Stack(EResourceType::Food, 3)};
    food = Stock().GetResourceCount(EResourceType::Food);
    flightsBefore = world.InLevel<Game::FX::FXDropResourcesManager>().Flights().size();
    // The ASSERT macros return from the function they stand in and cannot be used in a
    // constructor. An exception stops the test instead of letting it go on with a null task.
    if (!Tasks().TryPushTask(*bush, false)) throw std::logic_error("the order on Bush_2 was refused");
    task = Tasks().GetTaskForTarget(*bush);
  }
  // Steps until Ann is on her way home with the yield, well past Road_1.
  bool OnTheWayHome() {
    // A negative result means the frames ran out before she turned for home.
    if (RunUntil([&] { return ann->Controller().IsReturningHome(); }) < 0) return false;
    Frame(20);
    // Asked again after the extra frames, since she could have arrived by then, and the tests that
    // follow need her still on the road.
    return ann->Controller().IsReturningHome();
  }
  // The flights added since the order was pushed. It returns copies, so an earlier result stays as
  // it was when later frames add more. Cutting at the old size relies on new flights being put at
  // the end.
  std::vector<Game::FX::FXDropResourcesManager::Flight> NewFlights() {
    const auto& all = world.InLevel<Game::FX::FXDropResourcesManager>().Flights();
    return {all.begin() + static_cast<long>(flightsBefore), all.end()};
  }
  ControlledWorker* ann = nullptr;
  YieldTarget* bush = nullptr;
  TaskPtr task;
  int food = 0;
  size_t flightsBefore = 0;
};

// Interrupts the carry home and checks that the yield is paid out exactly once, where she
// reappears, and not a second time when she walks through the door.
TEST(WorkerController, AWorkerCutOffOnItsWayHomeWithTheYieldDropsItAtItsStandPointOnceAndWalksIn) {
  CarryWorld w;
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(w.OnTheWayHome());
  // Throws away the lines of the order so far, so that the journal checked below begins with the
  // teleport.
  w.Take();
  w.ann->Controller().TeleportWhileReturningHome();
  EXPECT_FALSE(w.ann->Controller().IsReturningHome());
  // The call changes the queue, and she goes out of sight when the next frame runs it.
  w.Frame();
  EXPECT_TRUE(w.ann->View().IsInvisible());
  ASSERT_GT(w.RunUntil([&] { return !w.ann->View().IsInvisible(); }), 0);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), w.food + 3) << "dropped where it reappears";
  const auto flights = w.NewFlights();
  ASSERT_EQ(flights.size(), 1u);
  // The icons rise from the stand point on the Yard, in contrast to a normal arrival, where they
  // start at the house.
  EXPECT_EQ(flights[0].From, w.Point("Yard").GetGameObject().Position());
  EXPECT_LT(ControllerWorld::Distance2D(w.ann->Position(), w.Point("Yard").GetGameObject().Position()), 0.3f);

  ASSERT_GT(w.RunUntil([&] { return w.ann->IsWorkerInBuilding(); }), 0);
  // Runs on well past the arrival, so that a second entry or a second drop would have time to show
  // up.
  w.Frame(90);
  EXPECT_EQ(Starting(w.Take(), {"free", "enter"}), (Journal{"free Ann", "free Ann", "enter Ann"}))
      << "it reappears free, walks in free and is let in once";
  EXPECT_EQ(w.House().WorkerInBuildingCount(), 1);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), w.food + 3) << "counted once";
  EXPECT_EQ(w.NewFlights().size(), 1u);
}

// Here the yield is lost for good: the flight home takes the place of the carry, and the stock and
// the flights stay as they were.
TEST(WorkerController, AWorkerScaredWhileItCarriesTheYieldHomeFleesInWithoutIt) {
  CarryWorld w;
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(w.OnTheWayHome());
  w.Take();
  w.ann->Scary();
  // Both are read before any frame has passed, so the scare itself must clear them and not a later
  // step.
  EXPECT_FALSE(w.ann->Controller().IsContainsResources());
  EXPECT_FALSE(w.ann->Controller().IsReturningHome());
  ASSERT_GT(w.RunUntil([&] { return w.ann->IsWorkerInBuilding(); }), 0);
  // The first "free Ann" comes from the cancel, because she still remembers her finished task; a
  // scared worker without a task sends just "busy Ann". There is no status line, so the finished
  // order was not touched.
  EXPECT_EQ(Starting(w.Take(), {"busy", "free", "enter", "status"}),
            (Journal{"free Ann", "busy Ann", "free Ann", "enter Ann"}))
      << "the finished order is left alone";
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), w.food) << "nothing reaches the stock";
  EXPECT_TRUE(w.NewFlights().empty());
  EXPECT_EQ(w.task->GetStatus(), ETaskStatus::Finished);
}

// Calling off the order makes the manager cancel its worker, which would normally send her home.
// The flight must outlast that, so the order of the steps inside the scare matters.
TEST(WorkerController, AWorkerScaredOnItsWayToAnOrderCallsItOffAndFleesWithoutBeingSentHomeByItsOwnCancel) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann");
  auto& bush = w.Target<YieldTarget>("Bush_2", "Bush_2");
  bush.Cost = {Stack(EResourceType::Food, 1)};
  const int food = w.Stock().GetResourceCount(EResourceType::Food);
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  auto task = w.Tasks().GetTaskForTarget(bush);
  // Enough frames for her to set out but not to arrive, so the order is still Preparing and can be
  // called off.
  w.Frame(10);
  ASSERT_EQ(task->GetStatus(), ETaskStatus::Preparing);
  w.Take();

  ann.Scary();
  w.Frame();
  // Busy has to come last. Were she sent home after the cancel, another "free Ann" would follow
  // and the state below would be Free.
  EXPECT_EQ(Starting(w.Take(), {"sound", "busy", "free", "status"}),
            (Journal{"sound off Ann", "free Ann", "status Bush_2 5", "busy Ann"}));
  EXPECT_EQ(task->GetStatus(), ETaskStatus::Cancelled);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), food) << "the order's cost is given back";
  EXPECT_EQ(ann.GetWorkerState(), EWorkerState::Busy);
  ASSERT_GT(w.RunUntil([&] { return ann.IsWorkerInBuilding(); }), 0);
  // No second "busy Ann" and no repeated sound line: the flight goes on undisturbed until she is
  // let in.
  EXPECT_EQ(Starting(w.Take(), {"sound", "busy", "free", "enter"}), (Journal{"free Ann", "enter Ann"}));
}

// Ann still remembers her finished order on the bush while she carries its yield home; Bob has a new
// order there by then. Scaring Ann must not call off Bob's.
TEST(WorkerController, AWorkerScaredAfterItsOrderFinishedLeavesANewerOrderOnTheSameObjectAlone) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann");
  auto& bob = w.Worker("Bob");
  auto& bush = w.Target<YieldTarget>("Bush_2", "Bush_2");
  bush.Balance.InteractionTime = 0.5f;
  bush.Drop.ResourceStacks = {Stack(EResourceType::Food, 1)};
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  const auto first = w.Tasks().GetTaskForTarget(bush);
  ASSERT_GT(w.RunUntil([&] { return first->GetStatus() == ETaskStatus::Finished; }), 0);
  // The manager lets go of a finished order a frame later, and the bush can take the next one
  // after that.
  w.Frame();
  ASSERT_EQ(w.Tasks().GetTaskForTarget(bush), nullptr);
  // The setting the test needs: the manager has forgotten the first order while Ann still holds it
  // and is on the road with its yield.
  ASSERT_EQ(ann.GetCurrentTask(), first);
  ASSERT_TRUE(ann.Controller().IsReturningHome());

  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  const auto second = w.Tasks().GetTaskForTarget(bush);
  ASSERT_GT(w.RunUntil([&] { return second->GetStatus() == ETaskStatus::Preparing; }), 0);
  // Makes sure the new order went to Bob. If Ann had taken it, scaring her would rightly call it
  // off.
  ASSERT_EQ(bob.GetCurrentTask(), second);
  w.Take();

  ann.Scary();
  w.Frame();
  // Looking up the order by its object instead of by Ann's own task would find Bob's, and "status
  // Bush_2 5" would be heard here.
  EXPECT_EQ(Starting(w.Take(), {"status"}), Journal{});
  EXPECT_EQ(second->GetStatus(), ETaskStatus::Preparing);
  EXPECT_EQ(second->GetAssignedWorkersCount(), 1);
  EXPECT_EQ(w.Tasks().GetTaskForTarget(bush), second);
  ASSERT_GT(w.RunUntil([&] { return second->GetStatus() == ETaskStatus::Finished; }), 0) << "Bob's work goes on";
  ASSERT_GT(w.RunUntil([&] { return ann.IsWorkerInBuilding(); }), 0) << "Ann fled home";
}

// A normal cancel is refused once more than half the work is done, yet a fled worker cannot finish
// it. The order has to end all the same, or the bush would stay taken.
TEST(WorkerController, AWorkerScaredFromWorkTooFarAlongToCallOffEndsTheOrderSoItsObjectIsFreeAgain) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann");
  auto& bush = w.Target<YieldTarget>("Bush_2", "Bush_2");
  // Half of 4 s is 2 s, which the 2.5 s of real time further down exceed.
  bush.Balance.InteractionTime = 4;
  bush.Cost = {Stack(EResourceType::Food, 1)};
  const int food = w.Stock().GetResourceCount(EResourceType::Food);
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  auto task = w.Tasks().GetTaskForTarget(bush);
  ASSERT_GT(w.RunUntil([&] { return task->GetStatus() == ETaskStatus::Running; }), 0);
  // Past half the work in real time: a cancel is refused now.
  w.RealTimePasses(2.5);
  w.Frame();
  w.Take();

  ann.Scary();
  w.Frame();
  // The object is told first and the status changes after that, so the object still sees the old
  // status when it hears of the cancel.
  EXPECT_EQ(Starting(w.Take(), {"status", "cancelled"}), (Journal{"cancelled Bush_2", "status Bush_2 5"}));
  EXPECT_EQ(task->GetStatus(), ETaskStatus::Cancelled);
  // The count was taken before the push, so equality means the cost was returned even this late in
  // the work.
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), food);
  // The cancelled order is dropped from the manager's books in a following frame, not within the
  // scare.
  w.Frame();
  EXPECT_EQ(w.Tasks().GetTaskForTarget(bush), nullptr) << "the object takes orders again";
}

// Goes through a drag from pick-up to release with nothing under the worker: held, moved away, let
// go, and brought back to where it was picked up.
TEST(WorkerController, ADraggedWorkerReleasedOverEmptyGroundFliesBackAndIsFreeAgain) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Road_1");
  const Engine::Vec3 picked = ann.Position();
  // Switched off beforehand, so the check below proves that the drag switches it on.
  ann.Collider()->SetEnabled(false);
  ann.Controller().DragAndDrop(picked);
  EXPECT_TRUE(ann.Collider()->Enabled());
  EXPECT_EQ(ann.GetWorkerState(), EWorkerState::Busy);
  w.Frame();
  EXPECT_EQ(ann.Animation().State, EAIAnimationState::Dancing) << "held";
  // Plays the part of the pointer: the worker is moved three units aside and one up, so the way
  // back has a length to cover.
  ann.GetGameObject().SetPosition({picked.x + 3, picked.y + 1, picked.z});
  // Drops the "busy" line of the pick-up, leaving the release to be judged alone.
  w.Take();
  w.Bus().Fire(Game::Managers::InputManager::Signals::InputPreUpSignal{});
  // The limit of 60 frames keeps this to a short flight back; an ordinary wait would allow far
  // more.
  ASSERT_GT(w.RunUntil([&] { return ann.GetWorkerState() == EWorkerState::Free; }, 60), 0);
  EXPECT_LT(ControllerWorld::Distance2D(ann.Position(), picked), 0.01f);
  EXPECT_EQ(Starting(w.Take(), {"busy", "free"}), (Journal{"free Ann"}));
}

}  // namespace
}  // namespace TasksTest
