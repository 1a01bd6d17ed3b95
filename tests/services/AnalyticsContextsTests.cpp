// The level's closeness from the objects and tasks it hears about, the level number, and the
// handlers that report quits and hand the events over when the application goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Interfaces/IPathBlockedProvider.h"
#include "kernel/Interfaces/IResourceConsumer.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "tests/kernel/ContractDefaults.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/AnalyticsLevelContext.h"
#include "services/Analytics/ApplicationLevelContextQuitHandler.h"
#include "services/Analytics/ApplicationQuitHandler.h"
#include "services/Analytics/LevelQuitToMenuHandler.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "tests/frame/InteractableTargetStub.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/services/SilentAnalytics.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Managers::GameManager::GameState;
using Game::Managers::LevelSettingsManager::ELevelType;
using Game::Managers::TaskManager::ETaskStatus;
using Game::Managers::TaskManager::Task;
namespace GS = Game::Managers::GameManager::Signals;
namespace IS = Game::Entities::Interactable::Signals;
namespace TS = Game::Managers::TaskManager::Signals;

// An object of a level as the context sees it: what it consumes (now and over all its states) and
// whether it blocks a path that opens during play.
struct FakeObject final : KernelTest::InteractableDefaults<>,
                          KernelTest::TaskTargetDefaults<>,
                          Game::Interfaces::IResourceConsumer,
                          Game::Interfaces::IPathBlockedProvider {
  explicit FakeObject(Engine::GameObject& object) : Object(object) {}
  // Consumed is what the object needs at the moment and may be changed by a test between two
  // signals. AllConsumed is the whole over all states, the total that the spent resources are
  // measured against.
  std::vector<ResourceStack> Consumed, AllConsumed;
  // Answers both path questions below, so an object either counts as a blocker or does not.
  bool OpensPath = false;

  Engine::GameObject& GetSceneObject() override { return Object; }
  Game::Entities::Enums::EWorkerType GetWorkerType() const override { return {}; }
  std::vector<ResourceStack> GetRequireResourceStack() override { return Consumed; }
  std::vector<ResourceStack> GetConsumedResources() override { return Consumed; }
  std::vector<ResourceStack> GetAllConsumedResources() override { return AllConsumed; }
  bool IsPathWillUnblocked() override { return OpensPath; }
  bool IsPathWillBeUnlockedDuringGameplay() override { return OpensPath; }
  // Not owned: the object belongs to the fixture's world.
  Engine::GameObject& Object;
};

ResourceStack Stack(EResourceType type, int count) {
  ResourceStack stack;
  stack.ResourceType = type;
  stack.ResourceCount = count;
  return stack;
}

// Stands in for a running level: its helpers fire the signals that objects and tasks would send,
// and Closeness reads what the context made of them. It keeps every object and task alive until
// the rig goes, even after a signal has reported one destroyed or cancelled.
struct LevelRig : EngineFixture {
  LevelRig() {
    // All six instantiations have the same member function type, so one list can hold them. They
    // are declared before the context is built on the bus.
    for (auto declare : {&DI::SignalBus::DeclareSignal<IS::InteractableCreatedSignal>,
                         &DI::SignalBus::DeclareSignal<IS::InteractableDestroyedSignal>,
                         &DI::SignalBus::DeclareSignal<TS::TaskCreatedSignal>,
                         &DI::SignalBus::DeclareSignal<TS::TaskStatusChangedSignal>,
                         &DI::SignalBus::DeclareSignal<GS::ApplicationPauseSignal>,
                         &DI::SignalBus::DeclareSignal<GS::GameStateChangedSignal>})
      (Bus.*declare)();
    Context = std::make_unique<Game::Analytics::AnalyticsLevelContext>(Bus, Saves);
  }
  // Fills in the totals and the path flag before firing, so a listener that reads the object
  // during the signal finds them complete. Objects are held by pointer, so the returned reference
  // stays good while the vector grows.
  FakeObject& Object(std::vector<ResourceStack> all, bool opensPath = false) {
    auto& object = Objects.emplace_back(std::make_unique<FakeObject>(World().Create("object")));
    object->AllConsumed = std::move(all);
    object->OpensPath = opensPath;
    Bus.Fire(IS::InteractableCreatedSignal{object.get()});
    return *object;
  }
  // A task on `target` that commits `stacks`.
  Task& Commit(FakeObject& target, std::vector<ResourceStack> stacks) {
    // The target's present need is set to the same stacks. A cancel right after the commit would
    // therefore take all of them back, unless the test changes Consumed in between.
    target.Consumed = stacks;
    auto& task = Tasks.emplace_back(std::make_shared<Task>(target, stacks, 0.0f, false, Game::Managers::TaskManager::ETaskType::Sync));
    Bus.Fire(TS::TaskCreatedSignal{task});
    return *task;
  }
  // Sends the status in the signal alone; the task object itself is not touched.
  void Cancel(Task& task) { Bus.Fire(TS::TaskStatusChangedSignal{Shared(task), ETaskStatus::Cancelled}); }
  // The signal carries a shared pointer, so the existing owner is looked up. Wrapping the raw
  // pointer in a second one would delete the task twice. A task that is not from this rig gives
  // null.
  std::shared_ptr<Task> Shared(Task& task) {
    for (auto& t : Tasks)
      if (t.get() == &task) return t;
    return nullptr;
  }
  void Destroy(FakeObject& object) { Bus.Fire(IS::InteractableDestroyedSignal{&object}); }
  int Closeness() const { return Context->GetCurrentSpentProgress(); }

  DI::SignalBus Bus;
  Game::Managers::SaveManager::MemorySaveManager Saves;
  std::vector<std::unique_ptr<FakeObject>> Objects;
  std::vector<std::shared_ptr<Task>> Tasks;
  // Declared last and so destroyed first, while the bus, the saves and the objects it heard about
  // still exist.
  std::unique_ptr<Game::Analytics::AnalyticsLevelContext> Context;
};

TEST(AnalyticsLevelContext, ResourcesCommittedWeighSeventyAndStopShortOfTheirWhole) {
  LevelRig rig;
  auto& house = rig.Object({Stack(EResourceType::Wood, 10)});
  EXPECT_EQ(rig.Closeness(), 0);
  rig.Commit(house, {Stack(EResourceType::Wood, 5)});
  // 5 of 10 is 50 %, and 70 hundredths of that are 35.
  EXPECT_EQ(rig.Closeness(), 35);
  rig.Commit(house, {Stack(EResourceType::Wood, 5)});
  // 10 of 10 is held at 99 %, and 0.99 * 70 = 69.3, which reads as 69.
  EXPECT_EQ(rig.Closeness(), 69);
  rig.Commit(house, {Stack(EResourceType::Wood, 5)});
  // 15 of 10 spent is held at the same limit.
  EXPECT_EQ(rig.Closeness(), 69) << "never more than 99 % of the share";
}

TEST(AnalyticsLevelContext, ClearedPathBlockersWeighThirty) {
  LevelRig rig;
  auto& rock = rig.Object({}, true);
  // The second blocker stays in place, so it adds to the total without ever being cleared.
  rig.Object({}, true);
  auto& bush = rig.Object({}, false);  // its path does not open during play: not counted
  rig.Destroy(bush);
  EXPECT_EQ(rig.Closeness(), 0);
  rig.Destroy(rock);
  // One of two blockers is gone: half of 30. No object here consumes anything, so the resource
  // share stays at 0.
  EXPECT_EQ(rig.Closeness(), 15);
}

// Each case plays its own signals on a new rig. The resource share is the mean over the types in
// the totals, each type as a percentage of its own total, and the cases show which types and which
// counts enter that mean.
TEST(AnalyticsLevelContext, ACancelledTaskGivesBackWhatItsTargetNeedsAtThatMoment) {
  struct Case {
    const char* Name;
    std::function<void(LevelRig&)> Play;
    int Closeness;
  };
  const std::vector<Case> cases = {
      {"what the target still needs comes off",
       [](LevelRig& r) {
         auto& house = r.Object({Stack(EResourceType::Wood, 10)});
         auto& task = r.Commit(house, {Stack(EResourceType::Wood, 10)});
         // Changed after the commit: the cancel subtracts the 4 needed now, not the 10 committed,
         // which leaves 6 spent. 61 % of 70 is 42.7 and reads as 43.
         house.Consumed = {Stack(EResourceType::Wood, 4)};
         r.Cancel(task);
       },
       // 6 of 10 in single precision is a little above 60 %, which the ceiling makes 61.
       43},
      {"a type never committed is skipped",
       [](LevelRig& r) {
         auto& house = r.Object({Stack(EResourceType::Wood, 10), Stack(EResourceType::Gold, 10)});
         auto& task = r.Commit(house, {Stack(EResourceType::Wood, 10)});
         // No gold was ever spent, so there is nothing to take it from, and the wood stays at 10
         // of 10. The mean of 100 % and 0 % is 50 %, hence 35.
         house.Consumed = {Stack(EResourceType::Gold, 5)};
         r.Cancel(task);
       },
       35},
      {"a spent count below zero adds nothing",
       [](LevelRig& r) {
         auto& house = r.Object({Stack(EResourceType::Wood, 10), Stack(EResourceType::Food, 10)});
         auto& task = r.Commit(house, {Stack(EResourceType::Wood, 2)});
         // 2 committed less 8 still needed is -6. Counted as it is, that would pull the mean down
         // to 20 %; treated as nothing, it leaves the food's 100 % over two types, hence 35.
         house.Consumed = {Stack(EResourceType::Wood, 8)};
         r.Cancel(task);
         r.Commit(house, {Stack(EResourceType::Food, 10)});
       },
       35},
      {"only a cancel takes back",
       [](LevelRig& r) {
         auto& house = r.Object({Stack(EResourceType::Wood, 10)});
         auto& task = r.Commit(house, {Stack(EResourceType::Wood, 5)});
         // A finished task keeps its 5 of 10 spent.
         r.Bus.Fire(TS::TaskStatusChangedSignal{r.Shared(task), ETaskStatus::Finished});
       },
       35},
      {"a type whose total is nothing still counts as a type",
       [](LevelRig& r) {
         // The food has no amount to divide by, yet it takes its place in the mean: 100 % over two
         // types is 50 %.
         auto& house = r.Object({Stack(EResourceType::Wood, 10), Stack(EResourceType::Food, 0)});
         r.Commit(house, {Stack(EResourceType::Wood, 10)});
       },
       35},
      {"both shares",
       [](LevelRig& r) {
         auto& house = r.Object({Stack(EResourceType::Wood, 10)});
         auto& rock = r.Object({}, true);
         // 69.3 for the resources and 30 for the only blocker make 99.3, so even a level with
         // everything done reads 99.
         r.Commit(house, {Stack(EResourceType::Wood, 10)});
         r.Destroy(rock);
       },
       99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LevelRig rig;
    c.Play(rig);
    EXPECT_EQ(rig.Closeness(), c.Closeness);
  }
}

TEST(AnalyticsLevelContext, ADisposedContextHearsNothingMore) {
  LevelRig rig;
  auto& house = rig.Object({Stack(EResourceType::Wood, 10)});
  // The house was announced before this, so its total is known. A commit that still got through
  // would give 69 instead of 0.
  rig.Context->Dispose();
  rig.Commit(house, {Stack(EResourceType::Wood, 10)});
  EXPECT_EQ(rig.Closeness(), 0);
}

TEST(AnalyticsContexts, TheLevelNumberAndThePreviousLevelFollowTheLevelType) {
  struct Case {
    ELevelType Type;
    int Number;
    bool Previous;
  };
  // With 4 stored, the current and the random level are numbered one higher and a previous level
  // keeps the stored number. Random still counts as playing a previous level, although its number
  // is 5.
  for (Case c : {Case{ELevelType::Current, 5, false}, Case{ELevelType::Previous, 4, true},
                 Case{ELevelType::Random, 5, true}}) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    LevelRig rig;
    rig.Saves.GetActiveStorage()->SetCurrentLevel(4);
    rig.Saves.GetActiveStorage()->SetTypeLevel(c.Type);
    EXPECT_EQ(Game::Analytics::AnalyticsGlobalContext(rig.Saves).GetCurrentLevel(), c.Number);
    EXPECT_EQ(rig.Context->IsPreviousLevelPlaying(), c.Previous);
  }
}

// The state is set directly and no signal goes out, so the tests decide separately what a handler
// can ask for and what it hears.
struct FakeGameManager final : Game::Managers::GameManager::IGameManager {
  GameState State = GameState::Empty;
  GameState GetCurrentState() const override { return State; }
  void ChangeState(GameState state) override { State = state; }
};

// Flushes and quits go into one list, so a test can compare their order and not just their number.
// Other analytics calls are left to the base and do not show up here.
struct RecordingAnalytics final : ServicesTest::SilentAnalytics {
  std::vector<std::string> Calls;
  void Flush() override { Calls.push_back("Flush"); }
  void LevelQuit(int level, int progress, ELevelQuitReason reason) override {
    Calls.push_back(Text("LevelQuit", level, progress, reason));
  }
  void PreviousLevelQuit(int level, int progress, ELevelQuitReason reason) override {
    Calls.push_back(Text("PreviousLevelQuit", level, progress, reason));
  }
  // Gives, for example, "LevelQuit 7 35 1": the level, the closeness, and the reason as its enum
  // number. In the cases below 1 goes with the application leaving and 0 with a return to the
  // menu.
  static std::string Text(const char* name, int level, int progress, ELevelQuitReason reason) {
    return std::string(name) + " " + std::to_string(level) + " " + std::to_string(progress) + " " +
           std::to_string(static_cast<int>(reason));
  }
};

// The application's flush handler first (it is built with the application), then the level's two.
struct QuitRig : LevelRig {
  // The base is complete by now, so its helpers can already build a level with some progress.
  // Handlers hear a signal in the order they are made here: the flush handler comes first, then
  // the level's handler reports the quit and flushes once more, which gives the expected Flush,
  // LevelQuit, Flush.
  QuitRig() {
    // Level quits therefore name 7, or 6 when a previous level is replayed.
    Saves.GetActiveStorage()->SetCurrentLevel(6);
    auto& house = Object({Stack(EResourceType::Wood, 10)});
    Commit(house, {Stack(EResourceType::Wood, 5)});  // closeness 35
    Flush = std::make_unique<Game::Analytics::ApplicationQuitHandler>(Analytics, Bus, *engine);
    Global = std::make_unique<Game::Analytics::AnalyticsGlobalContext>(Saves);
    CloseApp = std::make_unique<Game::Analytics::ApplicationLevelContextQuitHandler>(Analytics, Manager, *Global,
                                                                                      *Context, Bus, *engine);
    ToMenu = std::make_unique<Game::Analytics::LevelQuitToMenuHandler>(Bus, Analytics, *Global, *Context);
  }
  // Declared ahead of the handlers built on them, so they are destroyed after them; the same holds
  // for Global and the two level handlers that use it.
  RecordingAnalytics Analytics;
  FakeGameManager Manager;
  std::unique_ptr<Game::Analytics::ApplicationQuitHandler> Flush;
  std::unique_ptr<Game::Analytics::AnalyticsGlobalContext> Global;
  std::unique_ptr<Game::Analytics::ApplicationLevelContextQuitHandler> CloseApp;
  std::unique_ptr<Game::Analytics::LevelQuitToMenuHandler> ToMenu;
};

// Play and briefing count as being in a level, while map, menu and victory do not. The level type
// then picks the call: Current reports LevelQuit, Previous and Random report PreviousLevelQuit.
TEST(AnalyticsQuitHandlers, GoingToTheBackgroundOrQuittingFlushesAndDuringALevelReportsAQuit) {
  using Calls = std::vector<std::string>;
  struct Case {
    const char* Name;
    GameState State;
    ELevelType Type;
    std::function<void(QuitRig&)> Event;
    Calls Expected;
  };
  // The two ways out reach the handlers by different routes: a pause over the bus, quitting
  // through the engine.
  auto pause = [](QuitRig& r) { r.Bus.Fire(GS::ApplicationPauseSignal{true}); };
  auto quit = [](QuitRig& r) { r.engine->NotifyQuitting(); };
  const std::vector<Case> cases = {
      {"background on the map", GameState::Map, ELevelType::Current, pause, {"Flush"}},
      {"background in play", GameState::Gameplay, ELevelType::Current, pause, {"Flush", "LevelQuit 7 35 1", "Flush"}},
      {"background in the briefing", GameState::PreGameplay, ELevelType::Current, pause,
       {"Flush", "LevelQuit 7 35 1", "Flush"}},
      {"background after the win", GameState::Victory, ELevelType::Current, pause, {"Flush"}},
      {"background in a replayed level", GameState::Gameplay, ELevelType::Previous, pause,
       {"Flush", "PreviousLevelQuit 6 35 1", "Flush"}},
      {"back from the background", GameState::Gameplay, ELevelType::Current,
       [](QuitRig& r) { r.Bus.Fire(GS::ApplicationPauseSignal{false}); }, {}},
      {"quitting in play", GameState::Gameplay, ELevelType::Random, quit,
       {"Flush", "PreviousLevelQuit 7 35 1", "Flush"}},
      {"quitting on the menu", GameState::Menu, ELevelType::Current, quit, {"Flush"}},
      {"twice in the background: two quits", GameState::Gameplay, ELevelType::Current,
       [pause](QuitRig& r) { pause(r); pause(r); },
       {"Flush", "LevelQuit 7 35 1", "Flush", "Flush", "LevelQuit 7 35 1", "Flush"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QuitRig rig;
    // Set after the handlers were built, which works because they ask for the state and the level
    // type when the event arrives.
    rig.Manager.State = c.State;
    rig.Saves.GetActiveStorage()->SetTypeLevel(c.Type);
    c.Event(rig);
    EXPECT_EQ(rig.Analytics.Calls, c.Expected);
  }
}

TEST(AnalyticsQuitHandlers, OnlyLeavingThePlayForTheMenuIsAQuitToTheMenu) {
  struct Case {
    GameState From, To;
    std::vector<std::string> Expected;
  };
  // One pair reports and the others differ from it in one end, so neither leaving play nor
  // reaching the menu is enough alone. No Flush is expected, since a state change does not send
  // the application away.
  for (const Case& c : {Case{GameState::Gameplay, GameState::Menu, {"LevelQuit 7 35 0"}},
                        Case{GameState::Gameplay, GameState::Map, {}},
                        Case{GameState::PreGameplay, GameState::Menu, {}},
                        Case{GameState::GameOver, GameState::Menu, {}}}) {
    // Packs both states into one number for the failure trace: the old one in the hundreds, the
    // new one below.
    SCOPED_TRACE(static_cast<int>(c.From) * 100 + static_cast<int>(c.To));
    QuitRig rig;
    // The signal takes the new state first, the reverse of the order in Case.
    rig.Bus.Fire(GS::GameStateChangedSignal{c.To, c.From});
    EXPECT_EQ(rig.Analytics.Calls, c.Expected);
  }
}

TEST(AnalyticsQuitHandlers, DisposedHandlersHearNothing) {
  QuitRig rig;
  // In play, so a handler that was still listening would have a quit to report.
  rig.Manager.State = GameState::Gameplay;
  rig.Flush->Dispose();
  rig.CloseApp->Dispose();
  rig.ToMenu->Dispose();
  // The pause, the return to the menu and the engine's quitting are the three events that made the
  // handlers call analytics in the tests above.
  rig.Bus.Fire(GS::ApplicationPauseSignal{true});
  rig.Bus.Fire(GS::GameStateChangedSignal{GameState::Menu, GameState::Gameplay});
  rig.engine->NotifyQuitting();
  EXPECT_TRUE(rig.Analytics.Calls.empty());
}

}  // namespace
