// The second chapter's own objects played from the packaged data on a fresh profile with a finger:
// level 24's birds, which a tap alone sends off, its basket of berries, which a tap picks up, and its
// tangle, which gives way to a worker's pull only once the player's taps have filled its bar.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "kernel/Interfaces/EWorkerType.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "states/ManyInteractState/ManyInteractState.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace LevelPlay {
namespace {

namespace Objects = Game::Entities::Interactable;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Enums::EWorkerType;

struct Level24 {
  TempFolder prefsFolder;
  PackagedGame game;
  LevelTapper finger;

  explicit Level24(const FrameTest::BuiltContent& built)
      : game(built.Data(), prefsFolder.Path()), finger(Prepare(game), {}) {}

  static FrameTest::FrameTestWorld& Prepare(PackagedGame& game) {
    EXPECT_TRUE(game.BootToMenu());
    EXPECT_TRUE(game.StartLevel(24));
    return game.World();
  }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = game.World().engine->GetWorld().FindByName(name);
    if (!object) throw std::logic_error("level 24 has no object " + name);
    return *object;
  }
  Objects::StateController& Controller(const std::string& name) {
    auto* controller = Object(name).Get<Objects::StateController>();
    if (!controller) throw std::logic_error(name + " has no state controller");
    return *controller;
  }
  int Food() {
    return game.Level().Resolve<Game::Managers::ResourceManager::ResourceManager>().GetResourceCount(EResourceType::Food);
  }
  bool HasTask(Objects::StateController& target) {
    return game.Level().Resolve<Game::Managers::TaskManager::TaskManager>().GetTaskForTarget(target) != nullptr;
  }
  int FreeWorkers() {
    auto& workers = game.Level().Resolve<Game::Managers::WorkerManager::WorkerManager>();
    int free = 0;
    while (free < 8 && workers.HasFreeWorkers(EWorkerType::Worker, free + 1)) ++free;
    return free;
  }
};

// The birds sit on the road past the yard: one tap sends them off at once, with no order given and
// no worker sent, and the road behind them opens.
TEST(PackagedGame, Level24sBirdsFlyOffAtOneTapWithNoWorkerAndOpenTheRoad) {
  const auto& built = FrameTest::BuiltContent::WithAllPacks();
  ASSERT_TRUE(built.Ok()) << built.Output();
  Level24 level(built);
  ASSERT_TRUE(level.finger.StartPlay());
  auto& birds = level.Controller("Birds");
  ASSERT_EQ(birds.GetCurrentStateIndex(), 0);
  EXPECT_FALSE(level.Controller("Smokehouse").IsPathAvailable()) << "the birds sit on the only road east";
  ASSERT_TRUE(level.finger.PlayUntil([&] { return level.FreeWorkers() > 0; }, 60 * 10));
  const int free = level.FreeWorkers();

  level.finger.Tap(level.finger.ScreenPointOf(level.Object("Birds")));
  ASSERT_TRUE(level.finger.PlayUntil([&] { return birds.GetCurrentStateIndex() == 1; }, 5)) << "one tap is enough";
  EXPECT_EQ(level.game.Level().Resolve<Game::Managers::TaskManager::TaskManager>().GetTaskForTarget(birds), nullptr);
  EXPECT_EQ(level.FreeWorkers(), free) << "no worker went to the birds";
  EXPECT_TRUE(level.Controller("Smokehouse").IsPathAvailable());
}

// The basket lying by the gold gives its two food to a tap, once.
TEST(PackagedGame, Level24sBasketGivesItsBerriesToOneTap) {
  const auto& built = FrameTest::BuiltContent::WithAllPacks();
  ASSERT_TRUE(built.Ok()) << built.Output();
  Level24 level(built);
  ASSERT_TRUE(level.finger.StartPlay());
  // Let it hop onto its place first.
  level.finger.PlayUntil([] { return false; }, 30);
  const int before = level.Food();
  level.finger.Tap(level.finger.ScreenPointOf(level.Object("Basket")));
  ASSERT_TRUE(level.finger.PlayUntil([&] { return level.Food() >= before + 2; }, 60 * 3)) << "food stayed at " << level.Food();
  level.finger.PlayUntil([] { return false; }, 60);
  EXPECT_EQ(level.Food(), before + 2);
  if (auto* basket = level.game.World().engine->GetWorld().FindByName("Basket")) {
    level.finger.Tap(level.finger.ScreenPointOf(*basket));
    level.finger.PlayUntil([] { return false; }, 60);
  }
  EXPECT_EQ(level.Food(), before + 2) << "a picked basket gives nothing more";
}

// The tangle by the yard: a worker's pull starts its tap bar; a pull that ends before the player has
// tapped it often enough leaves it standing with its bar still running, and a pull that ends with
// the bar filled by the player's taps clears it.
TEST(PackagedGame, Level24sTangleGivesWayToAPullOnlyOnceThePlayersTapsFillItsBar) {
  const auto& built = FrameTest::BuiltContent::WithAllPacks();
  ASSERT_TRUE(built.Ok()) << built.Output();
  Level24 level(built);
  ASSERT_TRUE(level.finger.StartPlay());
  auto& tangle = level.Controller("Tangle");
  const auto bar = [&] {
    return dynamic_cast<Game::Entities::Interactable::States::ManyInteractState*>(tangle.GetCurrentState());
  };
  const auto pull = [&] {
    if (!level.finger.PlayUntil([&] { return level.FreeWorkers() > 0 && tangle.IsAvailable() && !level.HasTask(tangle); },
                                60 * 10))
      return false;
    level.finger.Tap(level.finger.ScreenPointOf(level.Object("Tangle")));
    return level.finger.PlayUntil([&] { return level.HasTask(tangle); }, 10);
  };
  ASSERT_NE(bar(), nullptr);
  EXPECT_FALSE(bar()->IsStarted());
  EXPECT_FALSE(level.Controller("Bush_Tangle").IsPathAvailable()) << "the tangle shuts the way to its bush";

  ASSERT_TRUE(pull());
  ASSERT_TRUE(level.finger.PlayUntil([&] { return bar()->IsStarted(); }, 60 * 10)) << "the pull starts the bar";
  ASSERT_TRUE(level.finger.PlayUntil([&] { return !level.HasTask(tangle); }, 60 * 10));
  level.finger.PlayUntil([] { return false; }, 30);
  EXPECT_EQ(tangle.GetCurrentStateIndex(), 0) << "an untapped pull does not clear it";
  EXPECT_TRUE(bar()->IsStarted()) << "nor does it start it again";
  EXPECT_FALSE(level.Controller("Bush_Tangle").IsPathAvailable());

  // The player keeps tapping it: a tap while the bar runs counts on the bar, a tap while it does not
  // sends a worker to pull again.
  int taps = 0;
  for (int frame = 0; frame < 60 * 20 && tangle.GetCurrentStateIndex() == 0; frame += 6) {
    if (bar()->IsStarted() || (!level.HasTask(tangle) && level.FreeWorkers() > 0)) {
      level.finger.Tap(level.finger.ScreenPointOf(level.Object("Tangle")));
      ++taps;
    }
    level.finger.PlayUntil([] { return false; }, 6);
  }
  EXPECT_EQ(tangle.GetCurrentStateIndex(), 1) << "a pull during which the taps filled the bar cleared it";
  EXPECT_GE(taps, 4) << "its bar asks for more than four";
  EXPECT_TRUE(level.Controller("Bush_Tangle").IsPathAvailable());
}

}  // namespace
}  // namespace LevelPlay
