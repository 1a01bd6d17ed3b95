/*
 * Taps a stump in a level at the Gameplay stage and checks how InputHandler answers. The fixture
 * puts the handler on the stump's game object, Tap fires InputDownSignal on the level's bus, and
 * the outcome is read back from the world's journal. The callback given to StartBonus writes its
 * own "hammer" line there, so one list shows whether it ran and whether it came before the task.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/GameObject.h"
#include "tests/workers/TaskWorld.h"
#include "workers/worker/Handlers/InputHandler.h"

namespace TasksTest {
namespace {

using Game::Entities::Worker::Handlers::InputHandler;
using Game::Managers::GameManager::GameState;
using Game::Managers::InputManager::Signals::InputDownSignal;

// An object that may or may not take work now.
class TapTarget final : public TestTarget {
 public:
  bool Interactable = true;
  bool IsInteractable() const override { return Interactable; }
};

// Answers availability alone; ApplyHammerBonus does nothing, because the tests see the bonus
// through the callback given to StartBonus.
class Hammer final : public Game::Managers::BonusManager::IHammerBonusProvider {
 public:
  bool Available = true;
  bool IsAvailableBonus() override { return Available; }
  void ApplyHammerBonus(float) override {}
};

struct InputHandlerTest : ::testing::Test {
  TaskWorld world{TaskWorld::Stage::Gameplay};
  TapTarget* target = nullptr;
  Hammer hammer;
  InputHandler* handler = nullptr;

  void SetUp() override {
    if (HasFatalFailure()) return;
    target = &world.Target<TapTarget>("Stump", "Road_2");
    handler = &target->GetGameObject().Add<InputHandler>();
    auto& level = world.world.Level();
    handler->Construct(world.Bus(), world.Tasks(), level.Resolve<Game::Managers::GameManager::IGameManager>(),
                       level.Resolve<Game::Managers::GameManager::GamePauseManager>(), *target, *target, &hammer);
    world.Worker("Ann", "Yard");
    world.Take();
  }
  void Tap(Engine::GameObject* object) { world.Bus().Fire(InputDownSignal{object}); }
};

TEST_F(InputHandlerTest, ATapRunsTheHammerCallbackWhenStartedAndAvailableAndPushesAFastTask) {
  if (HasFatalFailure()) return;
  struct Row {
    bool Started, Available, Interactable;
    Journal Expected;
  };
  // The last row expects the callback without a task: an object that takes no work now still lets
  // the hammer run.
  const Row rows[] = {
      {true, true, true, {"hammer", "created Stump"}},
      {true, false, true, {"created Stump"}},
      {false, true, true, {"created Stump"}},
      {true, true, false, {"hammer"}},
  };
  for (const Row& row : rows) {
    // The rows share one handler, so the bonus is set either way: without StopBonus the third row
    // would still hold the second row's callback.
    if (row.Started)
      handler->StartBonus([this] { world.Notes.push_back("hammer"); });
    else
      handler->StopBonus();
    hammer.Available = row.Available;
    target->Interactable = row.Interactable;
    Tap(&target->GetGameObject());
    Journal seen;
    // Other journal lines are dropped; rfind at position 0 is a starts-with check.
    for (const auto& line : world.Take())
      if (line == "hammer" || line.rfind("created", 0) == 0) seen.push_back(line);
    EXPECT_EQ(seen, row.Expected) << row.Started << row.Available << row.Interactable;
    // The fast task is done on the next frame and leaves no order behind.
    world.Frame(2);
    world.Take();
  }
}

TEST_F(InputHandlerTest, TapsOnOtherObjectsOrOutsideThePlayAreIgnored) {
  if (HasFatalFailure()) return;
  handler->StartBonus([this] { world.Notes.push_back("hammer"); });
  Tap(&world.Point("Yard").GetGameObject());
  Tap(nullptr);
  world.world.InLevel<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(true);
  Tap(&target->GetGameObject());
  world.world.InLevel<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(false);
  world.world.Game->Manager().ChangeState(GameState::GameOver);
  world.Take();
  // The state is GameOver by now, while a bonus is running and the hammer is available, so a tap
  // let through would leave a "hammer" line.
  Tap(&target->GetGameObject());
  EXPECT_TRUE(world.Take().empty());
}

TEST_F(InputHandlerTest, ApplyBonusRunsTheRememberedCallbackUntilTheBonusStops) {
  if (HasFatalFailure()) return;
  int runs = 0;
  // No callback is held yet, so this leaves runs at 0; the next call makes it 1, and the one after
  // StopBonus adds nothing.
  handler->ApplyBonus();
  handler->StartBonus([&] { ++runs; });
  handler->ApplyBonus();
  handler->StopBonus();
  handler->ApplyBonus();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace TasksTest
