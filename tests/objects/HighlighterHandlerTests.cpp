/*
 * Drives a HighlighterHandler one Tick at a time and counts how often it asks its target to show
 * the goal highlight. Each counted Tick takes the clock's delta off a timeout, and once that has
 * run below zero the next Tick highlights and draws a new time from the target's settings. Signals
 * about the object, its tasks and the game state stop the countdown or draw a new time. The tests
 * set the clock, the target's flags and the signals by hand; the last one lets a container build
 * and tick the handler instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Settings/HighlightSettings.h"
#include "kernel/Tasks/ETaskType.h"
#include "objects/HighlighterHandler/HighlighterHandler.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "tests/workers/TaskWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::Handlers::HighlighterHandler;
using Game::Entities::Settings::HighlightSettings;
using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::GameStateChangedSignal;
namespace ObjectSignals = Game::Entities::Interactable::Signals;

// A clock that says what the test sets.
class ManualTime final : public Engine::ITime {
 public:
  // Tests raise this to run the timeout out in fewer frames.
  float Delta = 0.5f;
  // Scaled and unscaled deltas are equal, so the results do not depend on which one is read.
  float DeltaTime() const override { return Delta; }
  float UnscaledDeltaTime() const override { return Delta; }
  double RealtimeSinceStartup() const override { return 0; }
  int64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1; }
};

// An object whose highlight settings, availability and interactability a test sets, counting its
// goal highlights.
class HighlightTarget final : public TasksTest::TestTarget, public Game::Entities::Interactable::IPlayerNotifyController {
 public:
  // Designated initialisers must follow the order in which the fields are declared, hence TimeMax
  // before TimeMin. The range 20 to 30 is what the tests check drawn times against.
  HighlightSettings Highlight{.Enabled = true, .TimeMax = 30, .TimeMin = 20};
  bool HasSettings = true;
  bool Available = true;
  bool Open = true;
  int Highlights = 0;

  bool IsAvailable() const override { return Available; }
  bool IsInteractable() const override { return Open; }
  void NotifyCanProvideResources(bool) override {}
  void NotifyHighlightGoal() override { ++Highlights; }
  // Null stands for a state without highlight settings. Otherwise the pointer leads to the member
  // itself, so a later change to Highlight shows through it.
  const HighlightSettings* GetHighlightSettings() const override { return HasSettings ? &Highlight : nullptr; }
};

// Its members are public because the case tables hold plain function pointers: their lambdas
// capture nothing and reach the fixture through a reference.
class HighlighterHandlerTest : public ::testing::Test {
 public:
  // The object's bus is built on the world's bus, so the handler, which is given only the object's
  // bus, also hears the task and game state signals fired on the world's.
  HighlighterHandlerTest() : objectBus(&w.Bus()) {
    objectBus.DeclareSignal<ObjectSignals::AviabilityChangedSignal>();
    objectBus.DeclareSignal<ObjectSignals::InteractionFinishedSignal>();
    objectBus.DeclareSignal<ObjectSignals::StateChangedSignal>();
    pauseBus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    target = &w.Target<HighlightTarget>("Stone", "Road_1");
    other = &w.Target<HighlightTarget>("Log", "Road_2");
    handler = std::make_unique<HighlighterHandler>(&pause, *target, &objectBus, *target, *target, random, time);
  }
  ~HighlighterHandlerTest() override { handler->Dispose(); }

  // The frames until the highlight shows (at most `limit`); -1 when it does not.
  int FramesToHighlight(int limit = 200) {
    // Compares with the count at the start instead of clearing it, so the helper can be called
    // again and again in one test.
    const int before = target->Highlights;
    for (int i = 1; i <= limit; ++i) {
      handler->Tick();
      if (target->Highlights > before) return i;
    }
    return -1;
  }
  TasksTest::TaskPtr TaskOn(TasksTest::TestTarget& on) {
    return std::make_shared<TasksTest::Task>(on, std::vector<Game::Entities::ResourceStack>{}, 0.0f, false,
                                             Game::Managers::TaskManager::ETaskType::Sync);
  }

  // The order of these members matters: the world must exist before objectBus takes its bus, and
  // pauseBus before pause. Destruction runs backwards, so the handler goes before everything it
  // refers to.
  TasksTest::TaskWorld w;
  DI::SignalBus objectBus;
  DI::SignalBus pauseBus;
  Game::Managers::GameManager::GamePauseManager pause{pauseBus};
  // A fixed seed gives the same draws in every run.
  Engine::SeededRandom random{7};
  ManualTime time;
  HighlightTarget* target = nullptr;
  HighlightTarget* other = nullptr;
  std::unique_ptr<HighlighterHandler> handler;
};

TEST_F(HighlighterHandlerTest, ShowsOnTheFirstFrameAfterItsTimeRanOutThenDrawsANewTime) {
  // 30 s at 0.5 s a frame: 60 counted frames bring the timeout to 0, the 61st to below 0, and the
  // highlight comes with the frame after.
  EXPECT_EQ(handler->Timeout(), HighlighterHandler::StartTimeout);
  EXPECT_EQ(FramesToHighlight(), 62);
  // Each new time lies between TimeMin and TimeMax, and so does the wait for the next highlight.
  for (int i = 0; i < 20; ++i) {
    // Read right after a highlight, when the new time is already drawn and nothing has been
    // counted off it.
    const float drawn = handler->Timeout();
    EXPECT_GE(drawn, 20.0f);
    EXPECT_LE(drawn, 30.0f);
    const int frames = FramesToHighlight();
    // By the count above, a draw of 20 shows on frame 42 and a draw of 30 on frame 62; the lower
    // bound leaves one frame of slack.
    EXPECT_GE(frames, 20 / 0.5 + 1);
    EXPECT_LE(frames, 30 / 0.5 + 2);
  }
}

TEST_F(HighlighterHandlerTest, StandsStillWhileTheObjectIsNotWaitingForThePlayer) {
  struct Case {
    const char* Label;
    void (*Set)(HighlighterHandlerTest&);
  };
  const std::vector<Case> cases = {
      {"highlight switched off", [](HighlighterHandlerTest& t) { t.target->Highlight.Enabled = false; }},
      {"no highlight settings", [](HighlighterHandlerTest& t) { t.target->HasSettings = false; }},
      {"paused", [](HighlighterHandlerTest& t) { t.pause.SetGamePaused(true); }},
      {"not available", [](HighlighterHandlerTest& t) { t.target->Available = false; }},
      {"not interactable", [](HighlighterHandlerTest& t) { t.target->Open = false; }},
      {"a task on it", [](HighlighterHandlerTest& t) {
         t.w.Bus().Fire(TasksTest::TS::TaskCreatedSignal{t.TaskOn(*t.target)});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    target->Highlight.Enabled = true;
    target->HasSettings = target->Available = target->Open = true;
    pause.SetGamePaused(false);
    // make_unique builds the new handler before the assignment destroys the old one, so the old
    // one is disposed first and the two do not listen together.
    handler->Dispose();
    handler = std::make_unique<HighlighterHandler>(&pause, *target, &objectBus, *target, *target, random, time);
    // Applied after the handler is made, since the task case fires a signal that it has to hear.
    c.Set(*this);
    EXPECT_EQ(FramesToHighlight(), -1);
    // The countdown itself must stand still, not just the highlight: 200 frames at 0.5 s would
    // have used up 100 s.
    EXPECT_EQ(handler->Timeout(), HighlighterHandler::StartTimeout);
  }
}

TEST_F(HighlighterHandlerTest, ItsOwnTaskStopsTheCountdownAndItsRemovalDrawsANewTime) {
  handler->Tick();
  // One counted frame brings it to 29.5, so an untouched timer can be told from one set back to
  // 30.
  const float counted = handler->Timeout();
  EXPECT_EQ(counted, HighlighterHandler::StartTimeout - time.Delta);
  // A task on another object changes nothing, nor does its removal.
  auto elsewhere = TaskOn(*other);
  w.Bus().Fire(TasksTest::TS::TaskCreatedSignal{elsewhere});
  w.Bus().Fire(TasksTest::TS::TaskRemovedSignal{elsewhere});
  EXPECT_FALSE(handler->IsTaskCreated());
  EXPECT_EQ(handler->Timeout(), counted);

  auto own = TaskOn(*target);
  w.Bus().Fire(TasksTest::TS::TaskCreatedSignal{own});
  EXPECT_TRUE(handler->IsTaskCreated());
  // 50 s of frames, more than the 29.5 s left, so a countdown that went on would have shown the
  // highlight.
  for (int i = 0; i < 100; ++i) handler->Tick();
  EXPECT_EQ(handler->Timeout(), counted);
  EXPECT_EQ(target->Highlights, 0);

  w.Bus().Fire(TasksTest::TS::TaskRemovedSignal{own});
  EXPECT_FALSE(handler->IsTaskCreated());
  EXPECT_GE(handler->Timeout(), 20.0f);
  EXPECT_LE(handler->Timeout(), 30.0f);
  // The removal also lets the countdown run again.
  EXPECT_NE(FramesToHighlight(), -1);
}

TEST_F(HighlighterHandlerTest, TheObjectsNewsAndTheBriefingDrawANewTime) {
  struct Case {
    const char* Label;
    void (*Fire)(HighlighterHandlerTest&);
    bool Resets;
  };
  const std::vector<Case> cases = {
      {"a finished work", [](HighlighterHandlerTest& t) { t.objectBus.Fire(ObjectSignals::InteractionFinishedSignal{}); },
       true},
      {"a new state", [](HighlighterHandlerTest& t) { t.objectBus.Fire(ObjectSignals::StateChangedSignal{}); }, true},
      {"a change of availability",
       [](HighlighterHandlerTest& t) { t.objectBus.Fire(ObjectSignals::AviabilityChangedSignal{}); }, true},
      {"the briefing",
       [](HighlighterHandlerTest& t) {
         t.w.Bus().Fire(GameStateChangedSignal{GameState::PreGameplay, GameState::LevelLoading});
       },
       true},
      {"the play itself",
       [](HighlighterHandlerTest& t) {
         t.w.Bus().Fire(GameStateChangedSignal{GameState::Gameplay, GameState::PreGameplay});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    time.Delta = 15;  // two frames from 30 s to 0
    handler->Tick();
    handler->Tick();
    // Exactly 0 does not highlight yet, and it lies outside 20 to 30, so a newly drawn time cannot
    // be mistaken for the old one.
    ASSERT_EQ(handler->Timeout(), 0.0f);
    c.Fire(*this);
    if (c.Resets) {
      EXPECT_GE(handler->Timeout(), 20.0f);
      EXPECT_LE(handler->Timeout(), 30.0f);
    } else {
      EXPECT_EQ(handler->Timeout(), 0.0f);
    }
    handler->Dispose();
    // The next case needs a full 30 s again for its two frames of 15 s to end at 0.
    handler = std::make_unique<HighlighterHandler>(&pause, *target, &objectBus, *target, *target, random, time);
  }
}

TEST_F(HighlighterHandlerTest, AStateWithoutHighlightSettingsLeavesTheTimerAlone) {
  // Without settings there is no range to draw from, so two signals that otherwise draw a new time
  // must leave the timeout as it was.
  target->HasSettings = false;
  objectBus.Fire(ObjectSignals::StateChangedSignal{});
  w.Bus().Fire(GameStateChangedSignal{GameState::PreGameplay, GameState::LevelLoading});
  EXPECT_EQ(handler->Timeout(), HighlighterHandler::StartTimeout);
  handler->Tick();
  EXPECT_EQ(target->Highlights, 0);
}

TEST_F(HighlighterHandlerTest, IsTickedByTheObjectsScopeAndQuietOnceDisposed) {
  // The fixture's own handler still exists beside the scope's one, but nobody ticks it here, so
  // the highlight counted below comes from the scope.
  DI::Container scope;
  scope.Bind<DI::SignalBus>().FromInstance(objectBus);
  scope.BindInterfacesAndSelfTo<HighlightTarget, Game::Entities::Interactable::IPlayerNotifyController,
                                Game::Entities::Interactable::IInteractableTarget,
                                Game::Managers::TaskManager::ITaskTarget>()
      .FromInstance(*target);
  scope.BindInterfacesTo<Engine::SeededRandom, Engine::IRandom>().FromValue(Engine::SeededRandom(3)).AsSingle();
  HighlighterHandler::Bind(scope, time);
  scope.Initialize();
  // The tick list asked for it: it is there without anyone resolving it.
  ASSERT_EQ(scope.Tickables().size(), 1u);
  // The first Tick takes 30 to -10 and the second shows the highlight.
  time.Delta = 40;
  scope.Tick();
  scope.Tick();
  EXPECT_EQ(target->Highlights, 1);
  scope.Dispose();
  // No expectation follows: both signals only have to pass without trouble after the scope is
  // disposed. The fixture's own handler still hears them.
  auto own = TaskOn(*target);
  w.Bus().Fire(TasksTest::TS::TaskCreatedSignal{own});
  objectBus.Fire(ObjectSignals::StateChangedSignal{});
}

}  // namespace
}  // namespace ObjectsTest
