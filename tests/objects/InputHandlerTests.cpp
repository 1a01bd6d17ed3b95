/*
 * Drives the tap handling of single objects in a small gameplay world and judges it mostly by the
 * orders that reach the task journal. Make builds an object with its controller and input handler
 * around the fixture's fakes, Tap fires the input signal on the level's bus, and Orders reads back
 * what came of it. The handlers of one test share the game state, the pause manager and the bus,
 * so a change to one of these is felt by them all. Reading the journal empties it, so a check
 * covers just what happened since the last read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "objects/InputHandler/IIgnoreBonusProvider.h"
#include "objects/InputHandler/ITapableState.h"
#include "objects/InputHandler/InputHandler.h"
#include "platform/core/Log.h"
#include "tests/objects/HandlerWorld.h"
#include "workers/tasks/TaskManager.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::InputHandler;
using Game::Managers::GameManager::GamePauseManager;
using Game::Managers::GameManager::GameState;
namespace InputSignals = Game::Managers::InputManager::Signals;

class FakeGame final : public Game::Managers::GameManager::IGameManager {
 public:
  // Starts in a state where an unpaused tap counts, so tests that are not about game states can
  // leave it alone.
  GameState State = GameState::Gameplay;
  GameState GetCurrentState() const override { return State; }
  void ChangeState(GameState state) override { State = state; }
};

class FakeWindows final : public Game::UI::Windows::IOpenedWindows {
 public:
  // One flag answers both questions, so a test cannot have an open window here without the
  // tutorial also showing.
  bool Showing = false;
  // Counts the tutorial question only. It is mutable because that query is const.
  mutable int Asked = 0;
  bool HasOpenedWindows() const override { return Showing; }
  bool IsTutorialWindowShowing() const override {
    ++Asked;
    return Showing;
  }
};

// A state finished by one tap.
class TapState final : public CostState, public Game::Entities::Interactable::Interfaces::ITapableState {
 public:
  using CostState::CostState;
};

// A controller that alone decides on the hammer, as the mole hill does.
class HammerProofController final : public StateController,
                                    public Game::Entities::Interactable::Interfaces::IIgnoreBonusProvider {
 public:
  bool Ignore = true;
  // The test switches Ignore while the object lives, so the answer has to be read afresh at the
  // tap rather than remembered from when the hammer was armed.
  bool IsIgnoreHammerBonus() override { return Ignore; }
};

// Members are built in declaration order: pauseBus stands before pause because the pause manager's
// constructor takes it. The pause signal is declared in the constructor body, before any test
// pauses the game, and the home and worker are there before the first object is made.
class InputHandlerTest : public testing::Test {
 protected:
  InputHandlerTest() : pause(pauseBus) {
    pauseBus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    w.Home();
    w.Worker("Worker", "House");
  }

  // Object holds the signal bus and the availability handler that the input handler works with, so
  // a Tappable has to stay in scope for as long as its object is tapped.
  struct Tappable {
    Built<CostState> Object;
    InputHandler* Input = nullptr;
  };
  // Builds with the wanted state and controller types, then repacks the result as Built<CostState>
  // so that every test handles one type. TState must therefore derive from CostState and
  // TController from StateController. The bus and the availability handler are moved out of the
  // typed result, and just its first state is kept.
  template <typename TState = CostState, typename TController = StateController>
  Tappable Make(const std::string& name, const std::string& wayPoint,
                Game::UI::Windows::IOpenedWindows* windowsToAsk = nullptr) {
    auto typed = w.Make<TState, TController>(name, wayPoint, 1, 0, nullptr, w.Notes);
    Tappable made;
    made.Object.Root = typed.Root;
    made.Object.Controller = typed.Controller;
    made.Object.States = {typed.States[0]};
    made.Object.Bus = std::move(typed.Bus);
    made.Object.Aviability = std::move(typed.Aviability);
    auto& c = *made.Object.Controller;
    c.Initialize();
    made.Object.Aviability->Initialize();
    c.AttachToPath();
    // Added last, so the handler is constructed around a controller that is already initialized
    // and attached to its path.
    made.Input = &made.Object.Root->Add<InputHandler>();
    // The controller fills four of the handler's roles at once, hence the repeated argument. The
    // windows may be null, which one test relies on.
    made.Input->Construct(*made.Object.Bus, &w.Tasks(), c, c, c, c, &game, &pause, nullptr, nullptr, windowsToAsk);
    return made;
  }
  void Tap(Engine::GameObject* target) { w.Bus().Fire(InputSignals::InputDownSignal{Engine::Handle<Engine::GameObject>(target)}); }
  void Tap(Tappable& t) { Tap(t.Object.Root); }
  // The task journal only.
  TasksTest::Journal Orders() { return w.TakeOnly({"created", "removed", "finished"}); }

  HandlerWorld w{HandlerWorld::Stage::Gameplay};
  FakeGame game;
  DI::SignalBus pauseBus;
  GamePauseManager pause;
  FakeWindows windows;
};

// Runs 6 states times 8 combinations, 48 taps on one rock. The table says that in the briefing and
// in play a tap is lost only when the game is paused with neither hammer nor tutorial, while in
// the other four states it counts only when the tutorial shows.
TEST_F(InputHandlerTest, ATapCountsInTheBriefingAndInPlayUnpausedWhileTheHammerWaitsOrWhileTheTutorialShows) {
  auto rock = Make("Rock", "Road_2", &windows);
  int hammered = 0;
  // Per game state, whether a tap counts for each of (paused, hammer, tutorial) =
  // 000 001 010 011 100 101 110 111.
  struct Row {
    GameState State;
    const char* Counts;
  };
  const std::vector<Row> table = {
      {GameState::LevelLoading, "01010101"}, {GameState::BoosterApplying, "01010101"},
      {GameState::PreGameplay, "11110111"},  {GameState::Gameplay, "11110111"},
      {GameState::GameOver, "01010101"},     {GameState::Victory, "01010101"},
  };
  for (const Row& row : table)
    for (int combo = 0; combo < 8; ++combo) {
      // The bits spell the column: combo 5 is 4 + 1, so paused with the tutorial and no hammer,
      // and Counts[5] is '1' in all six rows. Combo 4 is paused alone, and Counts[4] is '0' in all
      // six.
      const bool paused = combo & 4, hammer = combo & 2, tutorial = combo & 1;
      SCOPED_TRACE(fmt::format("state {} paused {} hammer {} tutorial {}", static_cast<int>(row.State), paused,
                               hammer, tutorial));
      game.State = row.State;
      pause.SetGamePaused(paused);
      windows.Showing = tutorial;
      if (hammer) rock.Input->StartBonus([&] { ++hammered; });
      // Cleared after arming, so what is counted afterwards comes from the tap.
      hammered = 0;
      Tap(rock);
      const bool counted = row.Counts[combo] == '1';
      if (hammer) {
        EXPECT_EQ(hammered, counted ? 1 : 0);
        EXPECT_EQ(Orders(), TasksTest::Journal{}) << "the hammer makes no task";
      } else {
        EXPECT_EQ(Orders(), counted ? TasksTest::Journal{"created Rock"} : TasksTest::Journal{});
      }
      // Undoes whichever outcome the tap had, a hammer still waiting or a task just made. Left in
      // place, either would change what the next combination's tap does. The final Take throws
      // away the entries this cleanup wrote.
      rock.Input->StopBonus();
      w.Tasks().TryCancelTask(*rock.Object.Controller, false);
      w.Frame();
      w.Take();
    }
}

// The three handlers share one windows fake, so Asked is the sum of their questions. The game is
// paused with no hammer waiting, which leaves the tutorial window to decide whether a tap counts.
TEST_F(InputHandlerTest, OnlyATapOnThisObjectAsksForTheTutorialWindowAndAMissingWindowIsNotShowing) {
  auto rock = Make("Rock", "Bush_1", &windows);
  auto stone = Make("Stone", "Bush_2", &windows);
  auto shrub = Make("Shrub", "House", &windows);
  pause.SetGamePaused(true);

  Tap(nullptr);
  Tap(&w.Point("House").GetGameObject());
  EXPECT_EQ(windows.Asked, 0) << "a tap on nothing of theirs asks nobody";
  Tap(rock);
  EXPECT_EQ(windows.Asked, 1) << "only the tapped object asks";
  EXPECT_EQ(Orders(), TasksTest::Journal{});
  windows.Showing = true;
  Tap(rock);
  EXPECT_EQ(Orders(), TasksTest::Journal{"created Rock"});

  // Without the windows, and with the game's own windows holding no tutorial: a paused tap does
  // nothing and nothing complains.
  auto* gameWindows = w.world.Game->contexts->ApplicationContainer()->TryResolve<Game::UI::Windows::IOpenedWindows>();
  // Without this check a missing binding would pass null to Make, and "Real" would silently repeat
  // the case of "Lone".
  ASSERT_NE(gameWindows, nullptr);
  auto lone = Make("Lone", "Bush_2", nullptr);
  auto real = Make("Real", "Bush_1", gameWindows);
  auto errors = [&] {
    int count = 0;
    for (const auto& entry : w.world.Game->Log->Entries()) count += entry.Level == Engine::LogLevel::Error;
    return count;
  };
  // Only the difference matters, since the log may already hold errors from setting up the world.
  const int before = errors();
  Tap(lone);
  Tap(real);
  EXPECT_EQ(Orders(), TasksTest::Journal{});
  EXPECT_EQ(errors(), before);
}

TEST_F(InputHandlerTest, ATapOnTheStatesShapeCountsANeighboursDoesNotAndTapsTakeCancelAndRetake) {
  auto rock = Make("Rock", "Bush_1");
  auto stone = Make("Stone", "Bush_2");
  // Taps the state's own object instead of the root. Rock hears the same signal, so a journal
  // holding just Stone's entry also shows that the neighbour stayed quiet.
  Tap(stone.Object.States[0]->GetGameObject());
  EXPECT_EQ(Orders(), TasksTest::Journal{"created Stone"});
  Tap(rock.Object.States[0]->GetGameObject());
  EXPECT_EQ(Orders(), TasksTest::Journal{"created Rock"});
  Tap(rock);
  EXPECT_EQ(Orders(), TasksTest::Journal{}) << "too young to call off";
  // Real time makes the task old enough to be called off. What the frame writes to the journal is
  // thrown away, so the next check sees the cancellation alone.
  w.RealTimePasses(5);
  w.Frame();
  w.Take();
  Tap(rock);
  w.Frame();
  EXPECT_EQ(Orders(), TasksTest::Journal{"removed Rock"}) << "called off, once old enough";
  Tap(rock);
  EXPECT_EQ(Orders(), TasksTest::Journal{"created Rock"});

  // Not interactable: nothing.
  stone.Object.States[0]->Interactable = false;
  // Stone still has the task ordered at the top of the test. It is dropped first so that the last
  // tap meets a free object, and an empty journal can only come from Interactable being false.
  w.Tasks().TryCancelTask(*stone.Object.Controller, false);
  w.Frame();
  w.Take();
  Tap(stone);
  EXPECT_EQ(Orders(), TasksTest::Journal{});
}

// Rock is armed first but refuses its first tap, and Mole is struck before Rock is tapped again,
// which gives the order "Mole", "Rock". A refused tap leaves the hammer waiting and orders no work
// in its place.
TEST_F(InputHandlerTest, TheHammerWaitsForAnObjectThatTakesItAndMakesNoTask) {
  auto rock = Make("Rock", "Bush_1");
  auto mole = Make<CostState, HammerProofController>("Mole", "Bush_2");
  auto& moleController = static_cast<HammerProofController&>(*mole.Object.Controller);
  std::vector<std::string> struck;
  rock.Input->StartBonus([&] { struck.push_back("Rock"); });
  mole.Input->StartBonus([&] { struck.push_back("Mole"); });
  pause.SetGamePaused(true);  // the hammer's panel pauses the game

  rock.Object.States[0]->BonusAvailable = false;
  Tap(rock);
  EXPECT_TRUE(rock.Input->IsStartHammerBonus()) << "still waiting";
  Tap(mole);  // its own answer wins, whatever the state says
  // Now the two answers are swapped: the controller accepts while the state says the bonus is not
  // available. The controller is the one followed, so the two taps on Mole leave one entry.
  moleController.Ignore = false;
  mole.Object.States[0]->BonusAvailable = false;
  Tap(mole);
  rock.Object.States[0]->BonusAvailable = true;
  Tap(rock);
  EXPECT_EQ(struck, (std::vector<std::string>{"Mole", "Rock"}));
  EXPECT_EQ(Orders(), TasksTest::Journal{});

  rock.Input->StopBonus();
  EXPECT_FALSE(rock.Input->IsStartHammerBonus());
  // Applying after StopBonus must not reach the old callback, so struck keeps its two entries.
  rock.Input->ApplyBonus();
  // With the hammer gone, a paused tap would be ignored and the last check would find no task.
  pause.SetGamePaused(false);
  Tap(rock);
  EXPECT_EQ(struck.size(), 2u);
  EXPECT_EQ(Orders(), TasksTest::Journal{"created Rock"});
}

// One signal puts both handlers in the dragged state, and a tap on either object ends it for both.
// The same tap then still orders work, so it is not used up by ending the drag.
TEST_F(InputHandlerTest, ATapDuringADragEndsTheDragThenGoesOnAndATapStateFinishesWithoutATask) {
  auto rock = Make("Rock", "Bush_1");
  auto spot = Make<TapState>("Spot", "Bush_2");
  int drops = 0;
  auto heard = w.Bus().Subscribe<InputSignals::WorkerDropedSignal>([&] { ++drops; });
  w.Bus().Fire(InputSignals::WorkerDragedSignal{});
  EXPECT_TRUE(rock.Input->IsDraged());
  EXPECT_TRUE(spot.Input->IsDraged());
  Tap(rock);
  // Two handlers were dragging, yet the drop is announced once.
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(rock.Input->IsDraged());
  EXPECT_FALSE(spot.Input->IsDraged()) << "every handler hears the drag end";
  EXPECT_EQ(Orders(), TasksTest::Journal{"created Rock"});

  Tap(spot);
  // There is no "created" entry: the state finishes directly, and the journal names the state,
  // Spot_0, rather than the object.
  EXPECT_EQ(Orders(), TasksTest::Journal{"finished Spot_0 x1"});
  EXPECT_EQ(drops, 1);
}

}  // namespace
}  // namespace ObjectsTest
