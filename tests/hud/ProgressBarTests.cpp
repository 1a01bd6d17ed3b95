// The bars over objects on level 0 in play, driven by the bar signals the states fire, keyed by a
// real state of the level.
#include <gtest/gtest.h>

#include "frame/GameManager/GamePauseManager.h"
#include "hud/CooldownBar/CooldownBarManager.h"
#include "hud/DroppableBar/DroppableBarManager.h"
#include "hud/ProducingBar/ProducingBarManager.h"
#include "hud/RestoreableBar/RestoreableBarManager.h"
#include "hud/RoundBar/RoundBarManager.h"
#include "hud/TapableBar/TapableBarManager.h"
#include "hud/WorkerProducingBar/WorkerProducingBarManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IResourceDropSettingsProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "kernel/Interactable/IProgressProvider.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/IWorkerManager.h"
#include "platform/ui/Button.h"
#include "states/BaseState/BaseState.h"
#include "workers/tasks/TaskManager.h"
#include "tests/hud/HudWorld.h"

namespace {

using Game::Entities::Interactable::States::BaseState;
using Game::Managers::GameManager::GameState;
namespace UIB = Game::UI;

// Drives the bars by firing their signals by hand instead of waiting for the states to do it. The
// state serves as the key and as the source of the anchor positions.
struct BarWorld : HudTest::HudWorld {
  // Throws with the object's name if the object, its controller or a current state of type
  // BaseState is missing. Callers therefore get a reference they can use without a null check.
  BaseState& StateOf(const char* name) {
    Engine::GameObject* object = Level.Game->engine->GetWorld().FindByName(name);
    auto* facade = object ? object->Get<Game::Entities::Interactable::StateController>() : nullptr;
    auto* state = facade ? dynamic_cast<BaseState*>(facade->GetCurrentState()) : nullptr;
    if (!state) throw std::logic_error(std::string("no state on ") + name);
    return *state;
  }
  DI::SignalBus& Bus() { return In<DI::SignalBus>(); }
  // Pausing goes through the manager of the whole run, found with Level.App, while the bar signals
  // travel on the bus resolved through In.
  void Pause(bool paused) { Level.App<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(paused); }
  // The previous state is always given as Gameplay, even when a test is coming back from
  // PreGameplay, so a listener that depends on the state being left would need a different helper.
  void GameStateTo(GameState state) {
    Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{state, GameState::Gameplay});
  }
};

// A missing bar or a bar without a count label gives "(none)", so a comparison fails with readable
// text instead of dereferencing null.
std::string TextOfCount(const Game::UI::TimedBars<BaseState>::Entry* entry) {
  return entry && entry->View->GetCount() ? entry->View->GetCount()->GetText() : "(none)";
}

TEST(ProgressBars, EachKindFillsFromItsSignalsAtItsAnchorUnderItsOwnNode) {
  BarWorld w;
  if (!w.Play(0)) return;
  BaseState& state = w.StateOf("Bush_1");
  auto& bus = w.Bus();
  using namespace Game::UI;
  // The numbers after the state are the length in seconds and the rate: after 0.5 s at rate 1 the
  // fill is 0.5 / 3, about 0.17.
  bus.Fire(ProducingBar::Signals::ProducingStartSignal{&state, 3, 1});
  bus.Fire(WorkerProducingBar::Signals::WorkerProducingStartSignal{{&state, 6, 1}});
  // Here the time left comes before the length. With 2 of 4 s left the bar starts half full, and
  // half a second later 1.5 s are left, so the fill is 1 - 1.5/4 = 0.625.
  bus.Fire(RestoreableBar::Signals::RestoreableStartRestoreSignal{&state, 2, 4, 1});
  // Same numbers as the restore bar but the opposite direction: the fill is the share still left,
  // 1.5/4 = 0.375.
  bus.Fire(CooldownBar::Signals::CooldownStartSignal{&state, 2, 4});
  // The 2 is a worker count and must not speed the bar up: the expected fill is 0.5 / 3, as for
  // one worker.
  bus.Fire(DroppableBar::Signals::DroppableProducingStartSignal{&state, 2, 3, 1});
  // Each worker beyond the first adds the part of 1.5 above 1. Three workers give 1 + 0.5 × 2 = 2,
  // so half a second counts as one second of the six and the fill is 1/6.
  bus.Fire(DroppableBar::Signals::SeveralWorkerInteractStartSignal{&state, 3, 6, 1, 1.5f});
  // A tap bar is handed its progress directly and has no clock, so the steps that follow leave it
  // at 0.25 until an update signal arrives.
  bus.Fire(TapableBar::Signals::TapableBarStartedSignal{&state, 0.25f});
  w.Step(15);  // half a second of play
  struct Case {
    const char* Name;
    const TimedBars<BaseState>::Entry* Entry;
    const char* Node;
    Engine::Vec3 Anchor;
    float Fill;
  };
  // Long bars sit at the state's progress bar position and round ones at a separate position, both
  // asked from the state itself.
  const Engine::Vec3 linear = state.GetProgressBarPosition(), round = state.GetRoundProgressBarPosition();
  const Case cases[] = {
      {"producing: 0.5 of 3 s", w.In<ProducingBar::ProducingBarManager>().Find(&state), "ProducingBar", linear, 0.5f / 3},
      {"worker producing: its own kind, 0.5 of 6 s", w.In<WorkerProducingBar::WorkerProducingBarManager>().Find(&state),
       "WorkerProducingBar", linear, 0.5f / 6},
      {"restore: from 2 of 4 s left", w.In<RestoreableBar::RestoreableBarManager>().Find(&state), "RestoreableBar", round, 0.625f},
      {"cooldown empties: 1.5 of 4 s left", w.In<CooldownBar::CooldownBarManager>().Find(&state), "CooldownBar", round, 0.375f},
      {"droppable: its speed alone", w.In<DroppableBar::DroppableBarManager>().FindDroppable(&state), "DroppableBar", round, 0.5f / 3},
      {"several workers: 1 + 0.5 × 2 = twice as fast", w.In<DroppableBar::DroppableBarManager>().FindSeveralWorker(&state),
       "DroppableBar", round, 1.0f / 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NE(c.Entry, nullptr);
    EXPECT_EQ(c.Entry->View->GetGameObject().Parent(), &w.Node(c.Node));
    EXPECT_EQ(c.Entry->View->GetGameObject().Position(), c.Anchor);
    // The tolerance covers a frame more or less: the fastest of these bars, 3 s at rate 1 and 6 s
    // at rate 2, move about 0.011 a frame.
    EXPECT_NEAR(c.Entry->View->GetProgress(), c.Fill, 0.02f);
  }
  EXPECT_EQ(TextOfCount(w.In<DroppableBar::DroppableBarManager>().FindSeveralWorker(&state)), "3");
  auto* tap = w.In<TapableBar::TapableBarManager>().Find(&state);
  ASSERT_NE(tap, nullptr);
  EXPECT_FLOAT_EQ(tap->GetProgress(), 0.25f);
  // The pointer found earlier is used again on purpose: an update changes the existing bar and
  // does not replace it.
  bus.Fire(TapableBar::Signals::TapableBarUpdatedSignal{&state, 0.75f});
  EXPECT_FLOAT_EQ(tap->GetProgress(), 0.75f);

  // Stops hand every bar back; a stop without a bar does nothing.
  bus.Fire(ProducingBar::Signals::ProducingStopSignal{&state});
  bus.Fire(ProducingBar::Signals::ProducingStopSignal{&state});
  EXPECT_EQ(w.In<ProducingBar::ProducingBarManager>().Find(&state), nullptr);
  EXPECT_NE(w.In<WorkerProducingBar::WorkerProducingBarManager>().Find(&state), nullptr) << "the other kind is not stopped";
}

TEST(ProgressBars, PausesRatesAndRestartsFollowTheirKindsRules) {
  BarWorld w;
  if (!w.Play(0)) return;
  BaseState& state = w.StateOf("Bush_1");
  BaseState& other = w.StateOf("Bush_2");
  auto& bus = w.Bus();
  using namespace Game::UI;
  auto& producing = w.In<ProducingBar::ProducingBarManager>();
  auto& restore = w.In<RestoreableBar::RestoreableBarManager>();
  bus.Fire(ProducingBar::Signals::ProducingStartSignal{&state, 10, 1});
  bus.Fire(RestoreableBar::Signals::RestoreableStartRestoreSignal{&state, 10, 10, 1});
  w.Pause(true);
  // Thirty frames are one second, so a bar that ignored the pause would read 9 here instead of 10.
  w.Step(30);
  EXPECT_FLOAT_EQ(producing.Find(&state)->Data.Timeout, 10) << "paused: the producing bar stands";
  EXPECT_FLOAT_EQ(restore.Find(&state)->Data.Timeout, 10) << "paused: the restore bar stands";
  w.Pause(false);
  w.Step(30);
  EXPECT_NEAR(producing.Find(&state)->Data.Timeout, 9, 0.05f) << "playing again: it runs on";

  // A rate of 0 freezes the bar where it is; another rate goes on from there.
  bus.Fire(ProducingBar::Signals::ProducingSpeedChangedSignal{&state, 0});
  // Read right after the rate change, so the next second is measured against the exact value at
  // which the bar froze.
  const float frozen = producing.Find(&state)->Data.Timeout;
  w.Step(30);
  EXPECT_FLOAT_EQ(producing.Find(&state)->Data.Timeout, frozen);
  bus.Fire(ProducingBar::Signals::ProducingSpeedChangedSignal{&state, 2});
  w.Step(30);
  // One second at rate 2 takes 2 off the time left, counted from the frozen value and not from the
  // start.
  EXPECT_NEAR(producing.Find(&state)->Data.Timeout, frozen - 2, 0.1f);
  // Past its length the bar stands full until its stop.
  w.Step(150);
  // About 7 were left, and five seconds at rate 2 take 10 away, so the timeout is near -3. The
  // fill is held at 1 and the entry is still there to be found.
  EXPECT_FLOAT_EQ(producing.Find(&state)->View->GetProgress(), 1);

  // A second start replaces the bar with a fresh one; the cooldown keeps its first.
  bus.Fire(ProducingBar::Signals::ProducingStartSignal{&state, 4, 1});
  EXPECT_FLOAT_EQ(producing.Find(&state)->Data.MaxTimeout, 4);
  // The old entry must go when the new one comes: two entries for one state would leave a bar on
  // screen that no stop could reach.
  EXPECT_EQ(producing.BarCount(), 1);
  auto& cooldown = w.In<CooldownBar::CooldownBarManager>();
  // Put on the second bush, so that its entry is checked apart from the producing and restore bars
  // on the first.
  bus.Fire(CooldownBar::Signals::CooldownStartSignal{&other, 3, 3});
  bus.Fire(CooldownBar::Signals::CooldownStartSignal{&other, 9, 9});
  EXPECT_FLOAT_EQ(cooldown.Find(&other)->Data.MaxTimeout, 3);
  // The briefing hides cooldown bars, play shows them again where they were spawned.
  Engine::GameObject& bar = cooldown.Find(&other)->View->GetGameObject();
  w.GameStateTo(GameState::PreGameplay);
  EXPECT_FALSE(bar.ActiveSelf());
  // Moved away while hidden, so the position check after the return proves that the bar is placed
  // again and not merely switched on.
  bar.SetPosition({50, 50, 0});
  w.GameStateTo(GameState::Gameplay);
  EXPECT_TRUE(bar.ActiveSelf());
  EXPECT_EQ(bar.Position(), other.GetRoundProgressBarPosition());

  // A length of nothing is a full bar.
  bus.Fire(DroppableBar::Signals::DroppableProducingStartSignal{&other, 1, 0, 1});
  w.Step();
  EXPECT_FLOAT_EQ(w.In<DroppableBar::DroppableBarManager>().FindDroppable(&other)->View->GetProgress(), 1);

  // The level's end takes every bar but the tap bars.
  bus.Fire(TapableBar::Signals::TapableBarStartedSignal{&other, 0.5f});
  // No stop has been fired for the four bars checked here. The restore bar has run about 8 of its
  // 10 s, so it goes because of the state change and not because its time ran out.
  w.GameStateTo(GameState::GameOver);
  EXPECT_EQ(producing.Find(&state), nullptr);
  EXPECT_EQ(restore.Find(&state), nullptr);
  EXPECT_EQ(cooldown.Find(&other), nullptr);
  EXPECT_EQ(w.In<DroppableBar::DroppableBarManager>().FindDroppable(&other), nullptr);
  EXPECT_NE(w.In<TapableBar::TapableBarManager>().Find(&other), nullptr);
}

TEST(ProgressBars, ARoundBarStartsFromItsOffsetAndGivesWayToTheTaskOnItsObject) {
  BarWorld w;
  if (!w.Play(2)) return;
  // Level 2's tap spot.
  Game::Entities::Interactable::Interfaces::IResourceDropSettingsProvider* source = nullptr;
  // Returning false ends the walk. It has to stop at the first match, because each visit
  // overwrites source and a later state without the interface would set it back to null.
  w.Level.Game->engine->GetWorld().ForEachOfType<BaseState>([&source](BaseState& state) {
    source = dynamic_cast<Game::Entities::Interactable::Interfaces::IResourceDropSettingsProvider*>(&state);
    return source == nullptr;
  });
  ASSERT_NE(source, nullptr) << "level 2 has a tap spot";
  auto& bus = w.Bus();
  using namespace Game::UI;
  auto& round = w.In<RoundBar::RoundBarManager>();
  // Length first, then the time left: 3 of 10 s remain, so the bar starts at 1 - 3/10 = 0.7.
  bus.Fire(RoundBar::Signals::RestoreableTapStartSignal{source, 10, 3, 1});
  w.Step();
  EXPECT_NEAR(round.Find(source)->View->GetProgress(), 0.7f, 0.01f);
  // True hides the bar and false shows it again. The entry stays in the manager both times, which
  // is why Find can be dereferenced straight after.
  bus.Fire(RoundBar::Signals::RestoreableTapHideSignal{true, source});
  Engine::GameObject& bar = round.Find(source)->View->GetGameObject();
  EXPECT_FALSE(bar.ActiveSelf());
  w.Step(30);
  bus.Fire(RoundBar::Signals::RestoreableTapHideSignal{false, source});
  EXPECT_TRUE(bar.ActiveSelf());
  // It started with 3 s left, and the one frame before hiding plus the thirty while hidden take
  // off a little over a second, leaving about 1.97.
  EXPECT_NEAR(round.Find(source)->Data.Timeout, 2, 0.1f) << "it kept counting while hidden";
}

}  // namespace

namespace {

// A state that holds workers, as the droppable producers and the several-worker sites do.
class HoldingState final : public BaseState,
                           public Game::Entities::Interactable::Interfaces::IWorkerHandlerProvider,
                           public Game::Entities::Interactable::Interfaces::IProgressProvider {
 public:
  // Set directly by the test before it clicks a button. The worker is a plain pointer to one the
  // level's worker manager lists, so this state must not delete it.
  Game::Entities::Workers::IWorker* Worker = nullptr;
  int Count = 0;
  float Progress = 0;
  Engine::Vec3 SpawnAt;
  int GetCurrentWorkerCount() const override { return Count; }
  Game::Entities::Workers::IWorker* GetWorker() const override { return Worker; }
  Engine::Vec3 GetWorkerSpawnPosition() const override { return SpawnAt; }
  float GetCurrentProgress() const override { return Progress; }
};

TEST(ProgressBars, TheCancelButtonsCallAWorkerOffByTheirKindsRules) {
  BarWorld w;
  if (!w.Play(0)) return;
  // Added to the running level's world, so the bar managers treat it as they would any other state
  // used as a key.
  auto& holder = w.Level.Game->engine->GetWorld().Create("Holder").Add<HoldingState>();
  auto& tasks = w.In<Game::Managers::TaskManager::TaskManager>();
  auto& workers = w.In<Game::Managers::WorkerManager::IWorkerManager>();
  int next = 0;
  Game::Entities::Interactable::StateController* lastBush = nullptr;
  // A worker busy on a bush of its own, as a held worker is busy on its object.
  auto busyWorker = [&]() -> Game::Entities::Workers::IWorker* {
    // Walks Bush_1 to Bush_4 and then starts over. Five workers are asked for in this test, so the
    // last request comes back to Bush_1, whose task must have been cancelled by then.
    const std::string name = "Bush_" + std::to_string(next++ % 4 + 1);
    auto* bush = w.Level.Game->engine->GetWorld().FindByName(name)->Get<Game::Entities::Interactable::StateController>();
    lastBush = bush;
    // Steps a frame when the push is refused and tries again, up to 300 times, giving the level
    // time to become able to take the task.
    for (int frame = 0; frame < 300 && !tasks.GetTaskForTarget(*bush); ++frame) {
      if (!tasks.TryPushTask(*bush, false)) w.Step();
    }
    auto task = tasks.GetTaskForTarget(*bush);
    if (!task) return nullptr;
    // Having a task on the bush does not mean a worker holds it yet, so frames pass until some
    // worker's current task is this one. Null after 300 frames makes the caller's assertion fail.
    for (int frame = 0; frame < 300; ++frame) {
      for (auto* worker : workers.GetAllWorkers())
        if (worker->GetCurrentTask() == task) return worker;
      w.Step();
    }
    return nullptr;
  };
  auto& bus = w.Bus();
  using namespace Game::UI;
  struct Case {
    const char* Name;
    int Workers;
    float Progress;
    bool CallsOff;
  };
  // With two workers one is called off even at 0.9 of the work. The last one goes at 0.4 but stays
  // at 0.5, so the limit itself counts as too late. With a count of 0 the click does nothing,
  // although Worker is set.
  const Case cases[] = {{"two workers", 2, 0.9f, true},
                        {"the last one before half the work", 1, 0.4f, true},
                        {"the last one at half the work", 1, 0.5f, false},
                        {"none handled", 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    holder.Worker = busyWorker();
    ASSERT_NE(holder.Worker, nullptr);
    // Count and progress are in place before the bar starts and the button is clicked, so the rule
    // sees the case's values and not those left by the one before.
    holder.Count = c.Workers;
    holder.Progress = c.Progress;
    bus.Fire(DroppableBar::Signals::SeveralWorkerInteractStartSignal{&holder, c.Workers, 10, 1, 1});
    auto* entry = w.In<DroppableBar::DroppableBarManager>().FindSeveralWorker(&holder);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->View->GetButton(), nullptr);
    entry->View->GetButton()->Click();
    // The worker was busy when the case began, so a null task here can be put down to the click.
    EXPECT_EQ(holder.Worker->GetCurrentTask() == nullptr, c.CallsOff);
    // Takes the bar away, so the next case starts its own for the same holder.
    bus.Fire(DroppableBar::Signals::SeveralWorkerInteractStopSignal{&holder});
    tasks.TryForceCancelTask(*lastBush);  // the bush and its worker free for the next case
  }

  // The droppable producer's button calls its worker off and walks it to the spawn point.
  holder.Worker = busyWorker();
  ASSERT_NE(holder.Worker, nullptr);
  // Set before the click, since the click is what sends the worker there. The house gives a real
  // place in the level to walk to.
  holder.SpawnAt = w.Level.Game->engine->GetWorld().FindByName("House")->Position();
  bus.Fire(DroppableBar::Signals::DroppableProducingStartSignal{&holder, 1, 10, 1});
  // The view is kept in a variable because the stop further down removes the entry, and the button
  // has to be examined after that.
  auto* bar = w.In<DroppableBar::DroppableBarManager>().FindDroppable(&holder)->View;
  bar->GetButton()->Click();
  EXPECT_EQ(holder.Worker->GetCurrentTask(), nullptr);
  const float before = (holder.Worker->GetSceneObject().Position() - holder.SpawnAt).Length();
  // Three seconds of walking. The check is that the worker has come closer, not that it has
  // arrived, so it does not depend on walking speed or the length of the path.
  w.Step(90);
  EXPECT_LT((holder.Worker->GetSceneObject().Position() - holder.SpawnAt).Length(), before) << "walking to the spawn point";
  // Back in its pool, the bar's button calls nobody off.
  bus.Fire(DroppableBar::Signals::DroppableProducingStopSignal{&holder});
  // A listener left on a pooled button would act on the old holder's worker when the view is used
  // for another state.
  EXPECT_FALSE(bar->GetButton()->HasListeners());
}

}  // namespace
