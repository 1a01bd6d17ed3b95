// The first tap on level 0 once its loading and briefing windows are gone, made as the player makes
// it with a finger through the headless back end and the game's own touch input: the press leaves
// the briefing's state for Gameplay, and the release orders the object it lands on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/RectTransform.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "workers/tasks/TaskManager.h"

namespace LevelPlay {
namespace {

using Game::Entities::Enums::EResourceType;
using Game::Managers::GameManager::GameState;
namespace TS = Game::Managers::TaskManager::Signals;

Engine::Vec2 CentreOf(const Engine::GameObject& object) {
  const Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Level 0 started from its stand on the map, its loading window continued and its briefing's Play pressed:
// PreGameplay with no window up, the game still paused.
struct LevelStart {
  TempFolder prefsFolder;
  PackagedGame game;
  LevelTapper finger;

  explicit LevelStart(const FrameTest::BuiltContent& built)
      : game(built.Data(), prefsFolder.Path()), finger(Prepare(game), {}) {}

  static FrameTest::FrameTestWorld& Prepare(PackagedGame& game) {
    EXPECT_TRUE(game.BootToMenu());
    EXPECT_TRUE(game.StartLevel(0));
    return game.World();
  }
  FrameTest::FrameTestWorld& World() { return game.World(); }
  GameState State() { return World().Manager().GetCurrentState(); }
  bool IsPaused() { return World().Resolve<Game::Managers::GameManager::GamePauseManager>().IsPaused(); }

  bool CloseWindows() {
    auto& world = World();
    if (!world.RunUntil([&] { return State() == GameState::PreGameplay && world.Scenes().IsReady(); }, 600)) return false;
    auto& loading = world.Windows().GetWindow<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>();
    auto& briefing = world.Windows().GetWindow<Game::UI::Windows::BriefingWindow::BriefingWindow>();
    finger.Tap(CentreOf(*loading.GetGameObject().Find("ContinueButton")));
    if (!world.RunUntil([&] { return !loading.IsShowing(); }, 60)) return false;
    finger.Tap(CentreOf(*briefing.GetGameObject().Find("Panel/PlayButton")));
    return world.RunUntil([&] { return !briefing.IsShowing(); }, 60);
  }
  // A press and its release within one frame, as a quick mouse click gives them.
  void InstantClick(Engine::Vec2 at) {
    World().Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
    World().Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
    World().Step();
  }
};

TEST(LevelStartTap, TheFirstTapOnABushStartsThePlayAndOrdersTheBushWhichAWorkerWorksAlsoAsAnInstantClick) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  for (const bool instant : {false, true}) {
    SCOPED_TRACE(instant ? "instant click" : "tap over two frames");
    LevelStart start(built);
    ASSERT_TRUE(start.CloseWindows());
    auto& world = start.World();
    ASSERT_EQ(start.State(), GameState::PreGameplay) << "the play waits for one more tap";
    ASSERT_TRUE(start.IsPaused()) << "the briefing paused the game";

    auto& bush = *world.engine->GetWorld().FindByName("Bush_1");
    auto& facade = *bush.Get<Game::Entities::Interactable::StateController>();
    auto& level = start.game.Level();
    std::vector<std::string> heard;
    auto& bus = level.Resolve<DI::SignalBus>();
    auto created = bus.Subscribe<TS::TaskCreatedSignal>([&] { heard.push_back("order"); });
    auto refused = bus.Subscribe<TS::TaskCreationFailedNotEnoughWorkersSignal>([&] { heard.push_back("no workers"); });
    auto held = world.Bus().Subscribe<Game::Managers::InputManager::Signals::InputOverSignal>(
        [&] { heard.push_back("long press"); });

    const Engine::Vec2 at = start.finger.ScreenPointOf(bush);
    if (instant)
      start.InstantClick(at);
    else
      start.finger.Tap(at);
    world.Step();
    EXPECT_EQ(start.State(), GameState::Gameplay) << "the press started the play";
    EXPECT_FALSE(start.IsPaused());
    EXPECT_NE(level.Resolve<Game::Managers::TaskManager::TaskManager>().GetTaskForTarget(facade), nullptr)
        << "the release ordered the bush";

    auto& stock = level.Resolve<Game::Managers::ResourceManager::ResourceManager>();
    ASSERT_TRUE(world.RunUntil([&] { return stock.GetResourceCount(EResourceType::Food) > 2; }, 30 * 30))
        << "a worker of the house picks the bush";
    EXPECT_EQ(stock.GetResourceCount(EResourceType::Food), 4);
    EXPECT_EQ(heard, std::vector<std::string>{"order"}) << "one order, taken by a worker; the finger was not left down";
  }
}

// Before the briefing's Play the same tap does nothing: the windows keep the game paused and the
// play does not start.
TEST(LevelStartTap, ATapOnABushWhileTheBriefingShowsNeitherStartsThePlayNorOrders) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  LevelStart start(built);
  auto& world = start.World();
  ASSERT_TRUE(world.RunUntil([&] { return start.State() == GameState::PreGameplay && world.Scenes().IsReady(); }, 600));
  auto& bush = *world.engine->GetWorld().FindByName("Bush_1");
  start.finger.Tap(start.finger.ScreenPointOf(bush));
  world.Step(5);
  EXPECT_EQ(start.State(), GameState::PreGameplay);
  EXPECT_TRUE(start.IsPaused());
  EXPECT_EQ(start.game.Level().Resolve<Game::Managers::TaskManager::TaskManager>().GetTaskForTarget(
                *bush.Get<Game::Entities::Interactable::StateController>()),
            nullptr);
}

}  // namespace
}  // namespace LevelPlay
