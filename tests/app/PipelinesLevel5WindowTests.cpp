// Level 5 drawn by the SDL back end under SDL's dummy video driver and played as its README section
// tells: workers pressed, held and dragged by the finger through the game's own touch input, let go
// on the mill and on a drop spot by the pond, and a click on the grown flower bed. The frames read
// back show what each step changes on the screen; the last is kept as screenshots/level5.png.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "kernel/Workers/IWorker.h"
#include "objects/Droppable/DroppableStateController.h"
#include "objects/Select/SelectStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace {

using LevelPlay::CapturePass;
using LevelPlay::Hex;
using LevelPlay::Near;
using LevelPlay::Rgb;
namespace Objects = Game::Entities::Interactable;
using Game::Entities::Workers::IWorker;

// The placeholder pictures' fill colours (content/atlases/make-placeholders.sh).
const Rgb MillSite = Hex(0xb09060);
const Rgb Mill = Hex(0xc08040);
const Rgb BadgeGrey = Hex(0x404040);
const Rgb FlowerSprout = Hex(0x60b040);
const Rgb FlowerGrown = Hex(0xe060a0);

struct PipelinesLevel5Window : ::testing::Test, LevelPlay::SdlLevelInPlay {
  void SetUp() override { ASSERT_TRUE(Start(5)) << FrameTest::BuiltContent::Get().Output(); }
  CapturePass Frame(const std::string& keep) { return SdlLevelInPlay::Frame(APP_SCREENSHOT_DIR, keep); }
  // A worker standing outside with nothing to do (one of those the level starts with), once there is one.
  IWorker* StandingWorker() {
    auto& workers = Sdl.Game.Level().Resolve<Game::Managers::WorkerManager::WorkerManager>();
    IWorker* found = nullptr;
    RunUntil([&] {
      for (IWorker* worker : workers.GetAllWorkers())
        if (worker->GetWorkerState() == Game::Entities::Enums::EWorkerState::Free && !worker->GetCurrentTask())
          return (found = worker) != nullptr;
      return false;
    }, 10);
    return found;
  }
  void Touch(Engine::TouchPhase phase, Engine::Vec2 at) {
    World().Backend->Next().Touches.push_back({0, phase, at, {}});
    World().Step();
  }
  // Presses the worker and holds it past half a second, the finger following it should it still
  // walk, then carries it over `to`, where the finger rests.
  Engine::Vec2 PickUpAndCarry(IWorker& worker, const Engine::GameObject& to) {
    Engine::Vec2 at = Finger.ScreenPointOf(worker.GetSceneObject());
    Touch(Engine::TouchPhase::Began, at);
    for (int i = 0; i < 20; ++i) {
      at = Finger.ScreenPointOf(worker.GetSceneObject());
      Touch(Engine::TouchPhase::Moved, at);
    }
    const Engine::Vec2 there = Finger.ScreenPointOf(to);
    const Engine::Vec2 from = at;
    for (int i = 1; i <= 10; ++i) Touch(Engine::TouchPhase::Moved, from + (there - from) * (i / 10.0f));
    for (int i = 0; i < 6; ++i) Touch(Engine::TouchPhase::Stationary, there);
    return there;
  }
  void LetGo(Engine::Vec2 at) { Touch(Engine::TouchPhase::Ended, at); }
};

// The village as a player goes through it: the three workers standing at the start are the ones to
// drag (once home, a worker stays in the house). Two let go on a drop spot by the pond grow its
// flower bed, and a click on the grown bed brings its food home; the third let go on the mill's site
// builds the mill, and a click on the built mill sends a worker from the house in, its badge
// counting it, and the food comes.
TEST_F(PipelinesLevel5Window, WorkersDraggedOntoASpotAndTheMillGrowTheFlowersAndBuildItAndClicksHarvestAndFillIt) {
  if (HasFatalFailure()) return;
  auto& mill = Facade<Objects::DroppableStateController>("Mill");
  auto& spot = Facade<Objects::DroppableStateController>("DropSpot_1");
  auto& flowers = Facade<Objects::SelectStateController>("FlowerBed_1");
  auto& stock = Sdl.Game.Level().Resolve<Game::Managers::ResourceManager::ResourceManager>();
  auto food = [&] { return stock.GetResourceCount(Game::Entities::Enums::EResourceType::Food); };
  // The mill's site is a square, the built mill a diamond: a corner of the square is ground then.
  const Engine::Vec2 siteCorner = Finger.ScreenPointOf(mill.GetGameObject()) + Engine::Vec2{-17, -17};
  const Engine::Vec2 millBody = Finger.ScreenPointOf(mill.GetGameObject()) + Engine::Vec2{0, -9};
  const Engine::Vec2 bed = Finger.ScreenPointOf(flowers.GetGameObject()) + Engine::Vec2{0, -5};
  {
    const CapturePass start = Frame("level5-start.png");
    EXPECT_TRUE(Near(LevelPlay::PixelAt(*start.Shot, siteCorner), MillSite, "the mill's site"));
    EXPECT_TRUE(Near(LevelPlay::PixelAt(*start.Shot, bed), FlowerSprout, "the sprouting flower bed"));
  }

  for (int drop = 1; drop <= 2; ++drop) {
    SCOPED_TRACE(drop);
    ASSERT_TRUE(RunUntil([&] { return spot.IsDroppableState(); }, 20)) << "the spot takes no worker";
    IWorker* gardener = StandingWorker();
    ASSERT_NE(gardener, nullptr) << "no worker to pick up";
    LetGo(PickUpAndCarry(*gardener, spot.GetGameObject()));
    ASSERT_NE(gardener->GetCurrentTask(), nullptr) << "the drop on the spot is no order";
    ASSERT_TRUE(RunUntil([&] { return flowers.GetCurrentStateIndex() == drop; }, 30)) << "the bed did not grow";
  }
  EXPECT_TRUE(Near(LevelPlay::PixelAt(*Frame("level5-grown.png").Shot, bed), FlowerGrown, "the grown flower bed"));
  const int unharvested = food();
  Finger.Tap(Finger.ScreenPointOf(flowers.GetGameObject()));
  EXPECT_TRUE(RunUntil([&] { return food() >= unharvested + 3; }, 30)) << "the harvest's food never came home";

  IWorker* builder = StandingWorker();
  ASSERT_NE(builder, nullptr) << "no worker to pick up";
  LetGo(PickUpAndCarry(*builder, mill.GetGameObject()));
  ASSERT_NE(builder->GetCurrentTask(), nullptr) << "the drop on the site is no order";
  ASSERT_TRUE(RunUntil([&] { return mill.GetCurrentStateIndex() == 1; }, 30)) << "the site was never built";
  {
    const CapturePass built = Frame("level5-mill.png");
    EXPECT_TRUE(Near(LevelPlay::PixelAt(*built.Shot, millBody), Mill, "the built mill"));
    EXPECT_FALSE(Near(LevelPlay::PixelAt(*built.Shot, siteCorner), MillSite, "the site gone"));
  }
  auto& tasks = Sdl.Game.Level().Resolve<Game::Managers::TaskManager::TaskManager>();
  ASSERT_TRUE(RunUntil([&] { return !tasks.GetTaskForTarget(mill); }, 20)) << "the build's order never ended";
  Finger.Tap(Finger.ScreenPointOf(mill.GetGameObject()));
  ASSERT_TRUE(RunUntil([&] { return mill.GetCurrentWorkerCount() == 1; }, 30)) << "no worker went in";
  const int before = food();
  ASSERT_TRUE(RunUntil([&] { return food() > before; }, 6)) << "the mill gave no food";
  Engine::GameObject& badge = Object("Count1");
  EXPECT_TRUE(badge.ActiveInHierarchy());
  EXPECT_TRUE(Near(LevelPlay::PixelAt(*Frame("level5.png").Shot, Finger.ScreenPointOf(badge) + Engine::Vec2{0, -4}),
                   BadgeGrey, "the mill's badge"));
}

}  // namespace
