/*
 * Checks how StateController runs an object's life: preparing and entering states, stepping
 * between them, passing calls on, taking hammer bonuses and ending the object. RecordingState
 * writes the calls it gets into the world's journal, and the fixture's bus listeners write signals
 * into the same journal, so one list shows the order of both. A test usually builds an object,
 * calls Initialize, empties the journal, makes one call and compares what was written. Events sent
 * to the state machine are checked apart from that, through the step FsmAt reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/Input/InputProxy.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/BoosterManager/IBoosterProvider.h"
#include "kernel/Interactable/IBonusEffectProvider.h"
#include "kernel/Interactable/IRecoveryBonusProvider.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/objects/ObjectWorld.h"
#include "workers/InteractableManager/InteractableManager.h"

namespace ObjectsTest {
namespace {

using Game::Managers::BoosterManager::BoosterArgument;
using Game::Managers::BoosterManager::BoosterType;
using Game::Managers::GameManager::GamePauseManager;
using Game::Managers::TaskManager::ETaskStatus;

// A state that writes every call it gets into the world's journal, as "<call> <state name>".
class RecordingState : public Engine::Component,
                       public IState,
                       public KernelTest::InteractableDefaults<>,
                       public Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider,
                       public Game::Managers::BonusManager::IHammerBonusProvider,
                       public Game::Entities::Interactable::Interfaces::IBonusEffectProvider,
                       public Game::Entities::Interactable::Interfaces::IRecoveryBonusProvider,
                       public Game::Managers::BoosterManager::IBoosterProvider {
 public:
  // The journal is kept by reference and must outlive the state. The tests pass the world's own
  // Notes.
  explicit RecordingState(TasksTest::Journal& journal) : _journal(journal) { Balance.WorkerCount = 1; }
  // The three switches are set by tests to steer the controller. Interactable is the one that also
  // decides whether a state counts as last.
  bool Interactable = true;
  bool Recovers = true;
  bool BonusAvailable = true;
  // Handed out by address from GetBalanceSettings, so a test can change costs at any time and the
  // controller reads the new values.
  Game::Entities::Settings::BalanceSettings Balance;

  void Init() override { Note("Init"); }
  void Enter() override { Note("Enter"); }
  void Tick() override { Note("Tick"); }
  void Exit() override { Note("Exit"); }
  // The two getters differ in name and return kind but give the same game object. Both need the
  // qualified Component call to reach it.
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
  Engine::GameObject& GetSceneObject() override { return Component::GetGameObject(); }

  void OnInteractionStarted() override { Note("started"); }
  // The multiplier goes into the note, so a test sees the whole number that arrived, such as
  // "finished x1 Rock_0".
  void OnInteractionFinished(int multiplier) override { Note("finished x" + std::to_string(multiplier)); }
  // Plain questions such as this one write no note. The controller may ask them as often as it
  // likes without upsetting an expected journal.
  bool IsInteractable() const override { return Interactable; }
  const Game::Entities::Settings::BalanceSettings* GetBalanceSettings() const override { return &Balance; }

  bool IsAvailableBonus() override { return BonusAvailable; }
  // The note shows the multiplier as it arrived, before any rounding: 1.9 stays "hammer 1.9".
  void ApplyHammerBonus(float multiplier) override { Note(fmt::format("hammer {}", multiplier)); }

  void StartLightRestorable() override { Note("StartLightRestorable"); }
  void StopLightRestorable() override { Note("StopLightRestorable"); }
  void StartLighting() override { Note("StartLighting"); }
  void StopLighting() override { Note("StopLighting"); }
  // Both light questions answer false even after a start call, so when the controller reports a
  // light as on, that answer comes from its own memory.
  bool IsLight() const override { return false; }
  bool IsLightRestorable() const override { return false; }

  void SetSpeedMultiplier(float multiplier) override { Note(fmt::format("speed {}", multiplier)); }
  // The note is written whatever the answer, so a state that refuses still shows that it was
  // asked.
  bool TrySetSpeedMultiplier(float multiplier) override {
    Note(fmt::format("try speed {}", multiplier));
    return Recovers;
  }
  // The booster is noted by its enum number: StartPack reads as "booster 2". The arguments are not
  // recorded.
  void AppliedBooster(BoosterType type, const std::vector<BoosterArgument>&) override {
    Note(fmt::format("booster {}", static_cast<int>(type)));
  }

 private:
  // The name is that of the state's own game object, the object's name plus the index, so "Rock_1"
  // is the second state of Rock.
  void Note(const std::string& call) { _journal.push_back(call + " " + Component::GetGameObject().Name()); }
  TasksTest::Journal& _journal;
};

// A state of no interface but IState's: everything the facade asks of it gets the fallback.
class BareState final : public Engine::Component, public IState {
 public:
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
};

// A facade that steps on after each finish, as the derived controllers do.
class SteppingController final : public StateController {
 public:
  // The base call comes first so that the current state hears of the finish before it is left. On
  // the last state NextState ends the object, so the controller is already ending when this
  // returns.
  void OnInteractionFinished(int multiplier) override {
    StateController::OnInteractionFinished(multiplier);
    NextState();
  }
};

// Holds the world and the signal subscriptions that the tests share. Objects made through Make are
// listened to; those made straight from the world leave no signal notes from their own bus.
class StateControllerTest : public testing::Test {
 protected:
  // The controller type can be swapped while the state stays RecordingState. Tests that read FsmAt
  // pass an events list, empty if no event is expected; the others leave it null.
  template <typename C = StateController>
  Built<RecordingState> Make(int states, int start = 0, const std::vector<std::string>* events = nullptr) {
    auto built = w.Make<RecordingState, C>("Rock", "Road_1", states, start, events, w.Notes);
    // Listening starts once the object is built and before Initialize, early enough to hear the
    // Created signal.
    ListenTo(*built.Bus);
    return built;
  }
  void ListenTo(DI::SignalBus& bus) {
    // Signals are written to the same list as the states' calls, which is what lets a test demand
    // that StateChanged comes after Enter.
    _subs.push_back(bus.Subscribe<ObjectSignals::StateChangedSignal>([this] { w.Notes.push_back("StateChanged"); }));
    _subs.push_back(bus.Subscribe<ObjectSignals::InteractionFinishedSignal>(
        [this] { w.Notes.push_back("InteractionFinished"); }));
    // A signal without a target gets a note of its own, so it fails an exact comparison with
    // "Created".
    _subs.push_back(bus.Subscribe<Game::Entities::Interactable::Signals::InteractableCreatedSignal>(
        [this](const auto& s) { w.Notes.push_back(s.InteractableTarget ? "Created" : "Created none"); }));
    _subs.push_back(bus.Subscribe<Game::Entities::Interactable::Signals::InteractableDestroyedSignal>(
        [this](const auto& s) { w.Notes.push_back(s.InteractableTarget ? "Destroyed" : "Destroyed none"); }));
  }
  // Taking the notes also empties the journal, so each check sees just what happened since the
  // last one.
  std::vector<std::string> Take() {
    auto notes = w.Take();
    // The task world's own notes of the level bus (path changes, task signals) stay in; the
    // object signals are heard once, on the object's bus.
    return notes;
  }
  // Keeps the notes that start with one of the given words, in their original order. It lets a
  // test ignore notes it does not care about.
  static std::vector<std::string> Only(const std::vector<std::string>& notes, const std::vector<std::string>& kinds) {
    std::vector<std::string> out;
    for (const auto& n : notes)
      for (const auto& k : kinds)
        if (n.rfind(k, 0) == 0) {
          out.push_back(n);
          // Stops at the first matching kind, so a note that fits two kinds is still copied once.
          break;
        }
    return out;
  }

  ObjectWorld w;
  // Declared after the world, so it is destroyed before it: the subscriptions go while the buses
  // they belong to still exist.
  std::vector<DI::Subscription> _subs;
};

TEST_F(StateControllerTest, InitialisationPreparesEveryStateEntersTheStartStateAndAnnouncesTheObject) {
  auto o = Make(3, 1);
  // Drops what was written while the object was built, leaving the journal to Initialize alone.
  w.Take();
  o.Controller->Initialize();
  // All states are prepared before one is entered, so Enter can rely on its neighbours being
  // initialised. The object is announced after that, when its current state is already in place.
  EXPECT_EQ(Take(), (TasksTest::Journal{"Init Rock_0", "Init Rock_1", "Init Rock_2", "Enter Rock_1", "Created",
                                        "StateChanged"}));
  for (int i = 0; i < 3; ++i) {
    auto* proxy = o.States[i]->GetGameObject()->Get<Game::Managers::InputManager::InputProxy>();
    ASSERT_NE(proxy, nullptr) << i;
    // A state's proxy points to the object's root, so input that lands on a state's game object
    // can be led to the object as a whole.
    EXPECT_EQ(proxy->Target.Get(), o.Root) << i;
    // Just the start state's game object is left active.
    EXPECT_EQ(o.States[i]->GetGameObject()->ActiveSelf(), i == 1) << i;
  }
  // Initialize must also enter the controller in the level's registry, through which others find
  // it.
  const auto& registry = w.world.InLevel<Game::Managers::InteractableManager::InteractableManager>();
  const auto& targets = registry.GetInteractableTargets();
  EXPECT_NE(std::find(targets.begin(), targets.end(), o.Controller), targets.end());
  EXPECT_EQ(o.Controller->GetCurrentStateIndex(), 1);
  EXPECT_EQ(o.Controller->GetCurrentState(), o.States[1]);
}

TEST_F(StateControllerTest, AnObjectOffItsWaypointTakesTheNearestAndAttachingBlocksIt) {
  auto o = Make(1);
  // The waypoint is already known here, before AttachToPath; attaching is what makes the graph
  // hold the object.
  ASSERT_EQ(o.Controller->GetWayPoints().size(), 1u);
  EXPECT_EQ(o.Controller->GetWayPoints()[0], &w.Point("Road_1"));
  EXPECT_TRUE(o.Controller->CheckWayPoint(&w.Point("Road_1")));
  EXPECT_FALSE(o.Controller->CheckWayPoint(nullptr));
  o.Controller->AttachToPath();
  EXPECT_EQ(w.Graph().GetWayPoint(*o.Root), &w.Point("Road_1"));
  o.Controller->DetachFromPath();
  // Detaching undoes the graph's side, so the waypoint no longer leads to the object.
  EXPECT_EQ(w.Graph().GetWayPoint(*o.Root), nullptr);
}

TEST_F(StateControllerTest, StatesTickOnlyInUnpausedGameplay) {
  auto o = Make(2);
  o.Controller->Initialize();
  w.Take();
  w.Frame();  // PreGameplay
  EXPECT_TRUE(Only(Take(), {"Tick"}).empty());
  // Starting gameplay may write notes of its own, so the journal is emptied again before frames
  // are counted.
  w.world.StartGameplay();
  w.Take();
  w.Frame(2);
  // Two frames give two ticks, both for the current state; Rock_1 is not current and gets none.
  EXPECT_EQ(Only(Take(), {"Tick"}), (TasksTest::Journal{"Tick Rock_0", "Tick Rock_0"}));
  // The pause stops ticks although gameplay has started, so both conditions count.
  w.world.InLevel<GamePauseManager>().SetGamePaused(true);
  w.Frame();
  EXPECT_TRUE(Only(Take(), {"Tick"}).empty());
  // Input, signals and forwarding still work meanwhile.
  o.Controller->OnInteractionStarted();
  EXPECT_EQ(Only(Take(), {"started"}), (TasksTest::Journal{"started Rock_0"}));
}

// One call of NextState: the object before it and what must come of it.
struct NextStateCase {
  const char* Name;
  int States;
  int Start;
  int NonInteractable;  // index of a state that takes no orders, or -1
  int FinishedEvents;   // "ON_RESOURCE_TASK_FINISHED" sent
  // True when there is no state to step into, so the object ends.
  bool Destroyed;
};

class StateControllerNextState : public StateControllerTest, public testing::WithParamInterface<NextStateCase> {};

TEST_P(StateControllerNextState, StepsAndTellsTheStateMachineAsOften) {
  const NextStateCase c = GetParam();
  // Builds the event name repeated FinishedEvents times, which may be no times at all.
  const std::vector<std::string> events(static_cast<size_t>(c.FinishedEvents), "ON_RESOURCE_TASK_FINISHED");
  auto o = Make(c.States, c.Start, &events);
  if (c.NonInteractable >= 0) o.States[static_cast<size_t>(c.NonInteractable)]->Interactable = false;
  o.Controller->Initialize();
  w.Take();
  o.Controller->NextState();
  // Bonus and other notes are left out, so that the order of leaving, entering and announcing is
  // compared alone.
  auto notes = Only(Take(), {"Exit", "Enter", "StateChanged", "Destroyed"});
  if (c.Destroyed) {
    // At the end the state is left, nothing is entered, and the index stays at the old state.
    EXPECT_EQ(notes, (TasksTest::Journal{"Exit Rock_" + std::to_string(c.Start), "Destroyed"}));
    EXPECT_FALSE(o.Controller->IsAlive());
    EXPECT_EQ(o.Controller->GetCurrentStateIndex(), c.Start);
  } else {
    // From Start 1 this reads: Exit Rock_1, Enter Rock_2, StateChanged. The old state is left
    // before the next is entered, and listeners hear of it last.
    EXPECT_EQ(notes, (TasksTest::Journal{"Exit Rock_" + std::to_string(c.Start),
                                         "Enter Rock_" + std::to_string(c.Start + 1), "StateChanged"}));
    EXPECT_TRUE(o.Controller->IsAlive());
    EXPECT_FALSE(o.States[static_cast<size_t>(c.Start)]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(o.States[static_cast<size_t>(c.Start) + 1]->GetGameObject()->ActiveSelf());
  }
  // The machine must have taken as many finished events as the case lists.
  EXPECT_EQ(o.FsmAt(), std::to_string(c.FinishedEvents));
}

// Stepping into the last state, or into one that takes no orders, tells the machine once, as no
// further order can follow. Stepping off the last state tells it twice, while SafeDestroy alone,
// tested below, tells it once. A step from 0 to an ordinary state 1 of three tells it nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateControllerNextState,
    testing::Values(NextStateCase{"OneStateEndsAndTellsTwice", 1, 0, -1, 2, true},
                    NextStateCase{"LastStateEndsAndTellsTwice", 3, 2, -1, 2, true},
                    NextStateCase{"IntoTheLastTellsOnce", 3, 1, -1, 1, false},
                    NextStateCase{"IntoANonInteractableTellsOnce", 3, 0, 1, 1, false},
                    NextStateCase{"IntoAMiddleStateTellsNothing", 3, 0, -1, 0, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StateControllerTest, OneStateObjectIsAlwaysPreLastAndLast) {
  auto o = Make(1);
  o.Controller->Initialize();
  EXPECT_TRUE(o.Controller->IsPreLastState());
  EXPECT_TRUE(o.Controller->IsLastState());
  EXPECT_TRUE(o.Controller->IsSpotState());
  // With three states, index 0 is the spot but not yet pre-last; index 1 is pre-last.
  auto three = w.Make<RecordingState>("Tree", "Yard", 3, 0, nullptr, w.Notes);
  EXPECT_FALSE(three.Controller->IsPreLastState());
  // The first state is the spot, asked through the state-machine contract as the icon does.
  const Game::Entities::Interactable::IStateController& machine = *three.Controller;
  EXPECT_TRUE(machine.IsSpotState());
  three.Controller->SetState(1);
  EXPECT_FALSE(machine.IsSpotState());
  EXPECT_TRUE(three.Controller->IsPreLastState());
  EXPECT_FALSE(three.Controller->IsLastState());
  // State 1 of three becomes the last one as soon as it takes no orders, although state 2 still
  // follows.
  three.States[1]->Interactable = false;
  EXPECT_TRUE(three.Controller->IsLastState());
}

// SetState is a plain jump: unlike NextState it sends no finished event and cannot end the object.
TEST_F(StateControllerTest, SetStateOutsideTheStatesOrOnTheCurrentChangesNothing) {
  const std::vector<std::string> none;
  auto o = Make(3, 1, &none);
  o.Controller->Initialize();
  w.Take();
  // One below the range, the current index and one past the end, as three states have indices 0 to
  // 2.
  for (int index : {-1, 1, 3}) {
    o.Controller->SetState(index);
    EXPECT_TRUE(Take().empty()) << index;
    EXPECT_EQ(o.Controller->GetCurrentStateIndex(), 1) << index;
  }
  // Jumping backwards is allowed and runs the same exit, enter and announce sequence as a step.
  o.Controller->SetState(0);
  EXPECT_EQ(Take(), (TasksTest::Journal{"Exit Rock_1", "Enter Rock_0", "StateChanged"}));
  // Even to the last state: no event, no end.
  o.Controller->SetState(2);
  Take();
  EXPECT_EQ(o.FsmAt(), "0");
  EXPECT_TRUE(o.Controller->IsAlive());
}

TEST_F(StateControllerTest, TheQuickRecoveryMarkFollowsIntoEachNewStateBeforeItIsAnnounced) {
  auto o = Make(3);
  o.Controller->Initialize();
  // The controller remembers the mark itself, which is why it can give it to states entered later.
  o.Controller->StartLightRestorable();
  EXPECT_TRUE(o.Controller->IsLightRestorable());
  w.Take();
  o.Controller->NextState();
  // The mark comes after Enter, on a state that is already running, and before StateChanged, so
  // listeners find it in place.
  EXPECT_EQ(Take(), (TasksTest::Journal{"Exit Rock_0", "Enter Rock_1", "StartLightRestorable Rock_1", "StateChanged"}));
  o.Controller->SetState(0);
  EXPECT_EQ(Take(), (TasksTest::Journal{"Exit Rock_1", "Enter Rock_0", "StartLightRestorable Rock_0", "StateChanged"}));
  o.Controller->StopLightRestorable();
  // The mark is taken off every state, Rock_2 included, though it was not entered in this test. No
  // state can keep a stale mark.
  EXPECT_EQ(Take(), (TasksTest::Journal{"StopLightRestorable Rock_0", "StopLightRestorable Rock_1",
                                        "StopLightRestorable Rock_2"}));
  EXPECT_FALSE(o.Controller->IsLightRestorable());
}

TEST_F(StateControllerTest, BonusMarksReachTheCurrentStateAndAreTakenOffEveryState) {
  auto o = Make(2);
  o.Controller->Initialize();
  w.Take();
  o.Controller->StartLighting();
  EXPECT_TRUE(o.Controller->IsLight());
  o.Controller->StopLighting();
  EXPECT_FALSE(o.Controller->IsLight());
  // One start but two stops: lighting is given to the current state and removed from all.
  EXPECT_EQ(Take(), (TasksTest::Journal{"StartLighting Rock_0", "StopLighting Rock_0", "StopLighting Rock_1"}));
}

TEST_F(StateControllerTest, AllStateOperationsReachEveryStateInOrder) {
  auto o = Make(2);
  // The first state would say yes and the second no, so the combined answer shows whose counts.
  o.States[1]->Recovers = false;
  w.Take();
  o.Controller->AppliedBooster(BoosterType::StartPack, {});
  o.Controller->SetSpeedMultiplier(2);
  EXPECT_FALSE(o.Controller->TrySetSpeedMultiplier(3));  // the last state's answer
  // Each operation goes through all states before the next begins, and a state that is not current
  // is reached as well.
  EXPECT_EQ(Take(), (TasksTest::Journal{"booster 2 Rock_0", "booster 2 Rock_1", "speed 2 Rock_0", "speed 2 Rock_1",
                                        "try speed 3 Rock_0", "try speed 3 Rock_1"}));
  auto bare = w.Make<BareState>("Stone", "Yard", 2, 0, nullptr);
  // With no state able to answer, the result is false.
  EXPECT_FALSE(bare.Controller->TrySetSpeedMultiplier(3));
}

TEST_F(StateControllerTest, ConsumedAndAttentionResourcesSumEveryStateByType) {
  auto o = Make(3);
  // The middle state keeps an empty cost and must add nothing.
  o.States[0]->Balance.Cost = {TasksTest::Stack(TasksTest::EResourceType::Wood, 2)};
  o.States[2]->Balance.Cost = {TasksTest::Stack(TasksTest::EResourceType::Wood, 3),
                               TasksTest::Stack(TasksTest::EResourceType::Gold, 1)};
  // Wood adds up over states 0 and 2 to 2 + 3 = 5, and Gold stays at 1. The types appear in the
  // order they were first met.
  EXPECT_EQ(o.Controller->GetAllConsumedResources(),
            (std::vector<Game::Entities::ResourceStack>{TasksTest::Stack(TasksTest::EResourceType::Wood, 5),
                                                        TasksTest::Stack(TasksTest::EResourceType::Gold, 1)}));
  // The current state's cost, a copy: changing it leaves the state's record alone.
  auto cost = o.Controller->GetConsumedResources();
  // An ASSERT, since indexing an empty list below would be undefined.
  ASSERT_EQ(cost.size(), 1u);
  cost[0].ResourceCount = 99;
  EXPECT_EQ(o.States[0]->Balance.Cost[0].ResourceCount, 2);
}

TEST_F(StateControllerTest, GetPreviousStateFindsTheOneBeforeByIdentity) {
  auto o = Make(3);
  auto other = w.Make<RecordingState>("Tree", "Yard", 1, 0, nullptr, w.Notes);
  // The lookup compares state pointers, so it works for any state of the object, whichever is
  // current.
  EXPECT_EQ(o.Controller->GetPreviousState(o.States[2]), o.States[1]);
  EXPECT_EQ(o.Controller->GetPreviousState(o.States[1]), o.States[0]);
  EXPECT_EQ(o.Controller->GetPreviousState(o.States[0]), nullptr);
  // A state of another object is not found and gives null, the same answer as for the first state.
  EXPECT_EQ(o.Controller->GetPreviousState(other.States[0]), nullptr);
  EXPECT_EQ(o.Controller->GetPreviousState(nullptr), nullptr);
}

TEST_F(StateControllerTest, SafeDestroyLeavesThePathAndTheRegistryAndFreesTheObjectAtTheFrameEnd) {
  const std::vector<std::string> once = {"ON_RESOURCE_TASK_FINISHED"};
  auto o = Make(2, 0, &once);
  o.Controller->Initialize();
  // Attached first, so that the end has a waypoint to free.
  o.Controller->AttachToPath();
  w.Take();
  // A handle reads as null once its object is gone, whereas the raw o.Root would be left dangling.
  // The check after the frame needs this.
  const Engine::Handle<Engine::GameObject> root(o.Root);
  o.Controller->SafeDestroy();
  // The waypoint is freed before the end is announced, so listeners to the signal meet a path that
  // is already open.
  EXPECT_EQ(Only(Take(), {"Destroyed", "path changed", "Exit"}),
            (TasksTest::Journal{"path changed", "Destroyed"}));  // the current state is not exited
  EXPECT_EQ(o.FsmAt(), "1");
  EXPECT_EQ(w.Graph().GetWayPoint(*o.Root), nullptr);
  const auto& registry = w.world.InLevel<Game::Managers::InteractableManager::InteractableManager>();
  const auto& targets = registry.GetInteractableTargets();
  // The controller leaves the registry at once, not at the end of the frame, so nobody can pick it
  // as a target in between.
  EXPECT_EQ(std::find(targets.begin(), targets.end(), o.Controller), targets.end());
  // Still whole for the rest of the frame; a second end is ignored.
  EXPECT_NE(root.Get(), nullptr);
  o.Controller->SafeDestroy();
  EXPECT_TRUE(Only(Take(), {"Destroyed"}).empty());
  // The end of the frame frees the object; from here o.Root and o.Controller must not be used.
  w.Frame();
  EXPECT_EQ(root.Get(), nullptr);
}

TEST_F(StateControllerTest, TheHammerStrikesCancelsFinishesTruncatedAndCountsAFinishedOrder) {
  auto& worker = w.Worker("Worker", "House");
  (void)worker;
  w.Home();
  auto o = Make(2);
  o.Controller->Initialize();
  // The order needs a worker with a path to the object, hence the worker, the home and the
  // attaching before it is pushed.
  o.Controller->AttachToPath();
  ASSERT_TRUE(w.Tasks().TryPushTask(*o.Controller, false));
  ASSERT_NE(w.Tasks().GetTaskForTarget(*o.Controller), nullptr);
  w.RealTimePasses(1);  // past the cancel lock of a new order
  w.Frame();
  w.Take();
  // The state gets the full 1.9, but the finish takes a whole number, so 1.9 is cut to 1 and not
  // rounded to 2.
  o.Controller->ApplyHammerBonus(1.9f);
  // The order on it is cancelled (5) before the finish; the counted order is finished (4).
  auto notes = Only(Take(), {"hammer", "removed", "finished", "InteractionFinished", "status"});
  // The two status notes belong to different orders: the pushed one is cancelled, then one made
  // for counting is reported as finished. A "removed" note is filtered for too and must not appear
  // during the strike itself.
  EXPECT_EQ(notes, (TasksTest::Journal{"hammer 1.9 Rock_0", "status Rock 5", "finished x1 Rock_0",
                                       "InteractionFinished", "status Rock 4"}));
  // The cancelled order leaves the task list by the next frame.
  w.Frame();
  EXPECT_EQ(w.Tasks().GetTaskForTarget(*o.Controller), nullptr);
}

TEST_F(StateControllerTest, AHammerThatEndsTheObjectStillCountsTheOrderOnAWholeObject) {
  // With one state and a controller that steps on, the finish inside the strike ends the object,
  // the hardest moment to report an order on it.
  auto o = Make<SteppingController>(1);
  o.Controller->Initialize();
  const Engine::Handle<Engine::GameObject> root(o.Root);
  // Held past the signal, so the order can be examined after its target is gone.
  std::shared_ptr<Game::Managers::TaskManager::Task> counted;
  auto sub = w.Bus().Subscribe<TasksTest::TS::TaskStatusChangedSignal>([&](const auto& s) {
    counted = s.Task;
    // The object ended in the finish but is still whole while the order is counted.
    EXPECT_NE(root.Get(), nullptr);
    // The target must still resolve inside the handler, or whoever counts the order could not tell
    // what was finished.
    EXPECT_EQ(s.Task->GetTarget(), o.Controller);
  });
  w.Take();
  o.Controller->ApplyHammerBonus(1);
  // The object is already marked as ended, yet it stays in memory until the frame is over.
  EXPECT_FALSE(o.Controller->IsAlive());
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(counted->GetStatus(), ETaskStatus::Finished);
  w.Frame();
  EXPECT_EQ(root.Get(), nullptr);
  // The order outlives its target and then answers null instead of a dangling pointer.
  EXPECT_EQ(counted->GetTarget(), nullptr);
}

TEST_F(StateControllerTest, TheHammerIsAvailableWhenTheStateAllowsAndAPathExists) {
  auto o = Make(1);
  o.Controller->Initialize();
  o.Controller->AttachToPath();
  w.Worker("Worker", "House");
  w.Home();
  // The availability flags are kept: the graph's next change tells the object of its new home.
  w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  EXPECT_TRUE(o.Controller->IsAvailableBonus());
  // The path is unchanged, so the refusal comes from the state alone.
  o.States[0]->BonusAvailable = false;
  EXPECT_FALSE(o.Controller->IsAvailableBonus());
  auto bare = w.Make<BareState>("Stone", "Yard", 1, 0, nullptr);
  bare.Controller->AttachToPath();
  // A state without the bonus interface cannot refuse, so the path alone decides.
  EXPECT_TRUE(bare.Controller->IsAvailableBonus());
  bare.Controller->DetachFromPath();
  // Without a path to it (no waypoint holds it), no hammer.
  EXPECT_FALSE(bare.Controller->IsAvailableBonus());
}

TEST_F(StateControllerTest, InteractionEventsGoToTheStateMachineAndTheObjectBus) {
  // The machine expects the start before the finish and must stand at step 2 after both.
  const std::vector<std::string> events = {"ON_INTERACTION_STARTED", "ON_INTERACTION_FINISHED"};
  auto o = Make(2, 0, &events);
  o.Controller->Initialize();
  w.Take();
  o.Controller->OnInteractionStarted();
  o.Controller->OnInteractionFinished(2);
  // Exit and Enter are among the kinds kept so that an unwanted step would show up here.
  EXPECT_EQ(Only(Take(), {"started", "finished", "InteractionFinished", "Exit", "Enter"}),
            (TasksTest::Journal{"started Rock_0", "finished x2 Rock_0", "InteractionFinished"}));
  EXPECT_EQ(o.FsmAt(), "2");
  EXPECT_EQ(o.Controller->GetCurrentStateIndex(), 0);  // the base facade does not step
}

}  // namespace
}  // namespace ObjectsTest
