/*
 * Fires hold signals on the bus and reads the outcome in two places: the journal, where a started
 * drag shows as a DragAndDrop note, and the worker's collider, which is enabled only when there is
 * something to drop the worker on. Whether a hold starts a drag depends on the object it names,
 * the worker's state, the game's state and the pause, and a showing tutorial lets it through a
 * pause. TakeOf removes what it returns, so holds made one after another are judged apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "workers/InteractableManager/InteractableManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "tests/workers/HandledWorkers.h"

namespace TasksTest {
namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::GameStateChangedSignal;
using Game::Managers::InputManager::Signals::InputOverSignal;

struct WorkerInputHandlerTest : ::testing::Test {
  HandledWorld world{TaskWorld::Stage::Gameplay};

  Game::Managers::GameManager::GamePauseManager& Pause() {
    return world.world.InLevel<Game::Managers::GameManager::GamePauseManager>();
  }
  // Puts the hold straight on the bus, with no pointer input to simulate.
  void Hold(Engine::GameObject& object) { world.Bus().Fire(InputOverSignal{&object}); }
};

TEST_F(WorkerInputHandlerTest, AHoldOnAWorkerThatIsNotBusyStartsItsDragWhereItStands) {
  // A fatal assertion that fails in the setup leaves only the function it is in, so the test has
  // to stop itself here.
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard");
  const Engine::Vec3 at = worker.GetGameObject().Position();
  struct Row {
    EWorkerState State;
    bool Drags;
  };
  const Row rows[] = {{EWorkerState::Free, true},
                      {EWorkerState::InBuilding, true},
                      {EWorkerState::Busy, false},
                      {EWorkerState::Waiting, false}};
  for (const Row& row : rows) {
    worker.Model.SetWorkerState(row.State);
    // Drops whatever the state change may have noted, so the next check sees the hold alone.
    world.Take();
    Hold(worker.GetGameObject());
    // The expected note is built from the position read before the hold, so a drag that starts
    // anywhere else does not match.
    const Journal expected = row.Drags ? Journal{fmt::format("worker DragAndDrop({},{})", at.x, at.y)} : Journal{};
    EXPECT_EQ(world.TakeOf("worker"), expected) << static_cast<int>(row.State);
  }
  // A hold on something else, or on nothing, is not this worker's.
  worker.Model.SetWorkerState(EWorkerState::Free);
  world.Take();
  Hold(world.Point("Yard").GetGameObject());
  // An empty signal carries no object, so the handler must not follow the pointer.
  world.Bus().Fire(InputOverSignal{});
  EXPECT_TRUE(world.TakeOf("worker").empty());
}

TEST_F(WorkerInputHandlerTest, AHoldCountsOnlyInTheBriefingOrThePlayWithTheGameRunning) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard");
  world.Take();
  Pause().SetGamePaused(true);
  Hold(worker.GetGameObject());
  EXPECT_TRUE(world.TakeOf("worker").empty());
  // The pause is lifted before the state changes, so from here only the victory state can stop the
  // hold.
  Pause().SetGamePaused(false);
  world.world.Game->Manager().ChangeState(GameState::Victory);
  world.Take();
  Hold(worker.GetGameObject());
  EXPECT_TRUE(world.TakeOf("worker").empty());
}

// The windows, as far as the hold asks them: whether the tutorial overlay is up, and how often asked.
class TutorialWindows final : public Game::UI::Windows::IOpenedWindows {
 public:
  bool Showing = true;
  // Mutable because the counting happens in a const method.
  mutable int Asked = 0;
  bool HasOpenedWindows() const override { return Showing; }
  bool IsTutorialWindowShowing() const override {
    ++Asked;
    return Showing;
  }
};

TEST_F(WorkerInputHandlerTest, AShowingTutorialLetsTheHoldThroughWhateverTheStateAndThePause) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard");
  // A second handler of the worker's, asking these windows; the worker's own asks the level's,
  // where no tutorial shows.
  TutorialWindows windows;
  auto& level = world.world.Level();
  Handlers::WorkerInputHandler handler;
  // Built by hand so that it can be given these windows. The rest is the level's own, so both
  // handlers answer the same bus for the same worker.
  handler.Construct(level.Resolve<Game::Managers::GameManager::IGameManager>(), Pause(),
                    level.Resolve<Game::Managers::InteractableManager::InteractableManager>(), world.Bus(),
                    {worker, worker}, &windows);
  handler.Initialize();
  const Engine::Vec3 at = worker.GetGameObject().Position();
  const std::string drag = fmt::format("worker DragAndDrop({},{})", at.x, at.y);
  world.Take();
  Hold(worker.GetGameObject());
  // One hold gives 2 notes, one from each handler.
  EXPECT_EQ(world.TakeOf("worker"), (Journal{drag, drag}));
  // In unpaused play the hold is accepted without asking the windows at all.
  EXPECT_EQ(windows.Asked, 0);
  Pause().SetGamePaused(true);
  Hold(worker.GetGameObject());
  // Under the pause only the second handler gets through, so the same hold gives 1 note instead of
  // 2.
  EXPECT_EQ(world.TakeOf("worker"), (Journal{drag}));
  EXPECT_EQ(windows.Asked, 1);
  windows.Showing = false;
  Hold(worker.GetGameObject());
  EXPECT_TRUE(world.TakeOf("worker").empty());
  // The handler and its windows are locals, while the bus belongs to the fixture and outlives
  // them, so the handler is disposed before they go.
  handler.Dispose();
}

TEST_F(WorkerInputHandlerTest, TheWorkerCanBePickedOnlyOnceTheLevelHasAnObjectToDropItOn) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard", true);
  auto* collider = worker.GetCollider();
  ASSERT_NE(collider, nullptr);
  // Level 0 has no droppable object: switched off when the handler starts.
  EXPECT_FALSE(collider->Enabled());
  // Switched on by hand, so the next check proves that the state change switches it off again.
  collider->SetEnabled(true);
  world.Bus().Fire(GameStateChangedSignal{GameState::PreGameplay, GameState::LevelLoading});
  EXPECT_FALSE(collider->Enabled());
  auto& droppable = world.Target<TestDroppable>("Basket", "Road_2");
  // Announces the droppable once it exists; the collider must be on right after, with no frame in
  // between.
  world.Bus().Fire(Game::Entities::Interactable::Signals::InteractableCreatedSignal{&droppable});
  EXPECT_TRUE(collider->Enabled());
  // A worker made afterwards is pickable from the start.
  EXPECT_TRUE(world.Make("Ben", "Yard", true).GetCollider()->Enabled());
}

}  // namespace
}  // namespace TasksTest
