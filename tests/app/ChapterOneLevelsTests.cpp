// The later levels of the first chapter played from the packaged data on a fresh profile with a
// finger: level 7's geyser and its cloud, the cart at level 11's fork, the lanterns of level 12's
// night, and the helper that level 13's additional-worker spell brings.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "hud/UISpellBar/UISpellBar.h"
#include "hud/UISpellBar/UISpellButton.h"
#include "kernel/Interfaces/EWorkerType.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "tests/app/ChapterLevel.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "workers/kinds/AdditionalWorker/AdditionalWorkerFacade.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace LevelPlay {
namespace {

namespace Objects = Game::Entities::Interactable;
using Game::Entities::Enums::EWorkerType;

// The geyser, built for 3 wood, makes its cloud; a bonfire, which no worker takes, then sends the
// cloud to put it out.
TEST(PackagedGame, Level7sGeyserMakesTheCloudThatPutsOutTheBonfiresNoWorkerTakes) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  ChapterLevel level(built, 7);
  ASSERT_TRUE(level.finger.StartPlay());
  auto& bonfire = level.Controller("Bonfire_1");
  const auto tapBonfire = [&] {
    level.finger.Tap(level.finger.ScreenPointOf(level.Object("Bonfire_1")));
    level.game.World().Step();
    return level.HasTask("Bonfire_1");
  };
  EXPECT_EQ(level.Workers().GetWorkerCount(EWorkerType::Cloud), 0);
  EXPECT_FALSE(tapBonfire()) << "no worker puts out a bonfire";
  EXPECT_FALSE(level.Controller("GoldVein").IsPathAvailable()) << "the bonfire shuts the way to the gold";

  auto& tree = level.Controller("Tree_1");
  ASSERT_TRUE(level.TapWhenOpen("Tree_1"));
  ASSERT_TRUE(level.TapWhenOpen("Tree_1"));
  ASSERT_TRUE(level.PlayUntil([&] { return !level.HasTask("Tree_1") && tree.GetCurrentStateIndex() == 2; }));
  ASSERT_TRUE(level.TapWhenOpen("Geyser")) << "4 wood pay for it";
  ASSERT_TRUE(level.PlayUntil([&] { return level.Workers().GetWorkerCount(EWorkerType::Cloud) == 1; }))
      << "the built geyser makes its cloud";
  EXPECT_EQ(bonfire.GetCurrentStateIndex(), 0);

  ASSERT_TRUE(level.PlayUntil([&] { return level.Workers().HasFreeWorkers(EWorkerType::Cloud, 1); }))
      << "the cloud is ready in its geyser";
  ASSERT_TRUE(tapBonfire()) << "the bonfire orders the cloud";
  ASSERT_TRUE(level.PlayUntil([&] { return bonfire.GetCurrentStateIndex() == 1; })) << "the cloud puts it out";
  EXPECT_TRUE(level.Controller("GoldVein").IsPathAvailable()) << "the way to the gold is open";
}

// The cart blocks one way of the fork at a time: each push opens the way it leaves and shuts the
// other.
TEST(PackagedGame, Level11sCartOpensTheWayItLeavesAndBlocksTheOtherAtEachPush) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  ChapterLevel level(built, 11);
  ASSERT_TRUE(level.finger.StartPlay());
  auto& cart = level.Controller("Cart");
  auto& north = level.Controller("Tree_North_1");
  ASSERT_EQ(cart.GetCurrentStateIndex(), 0);
  EXPECT_FALSE(north.IsPathAvailable()) << "the cart starts on the north way";

  ASSERT_TRUE(level.TapWhenOpen("Cart"));
  ASSERT_TRUE(level.PlayUntil([&] { return cart.GetCurrentStateIndex() == 1 && !level.HasTask("Cart"); }));
  EXPECT_TRUE(north.IsPathAvailable()) << "pushed south, the cart lets the workers north";
  EXPECT_FALSE(level.Controller("Thorns").IsPathAvailable()) << "and stands on the south way";

  ASSERT_TRUE(level.TapWhenOpen("Cart"));
  ASSERT_TRUE(level.PlayUntil([&] { return cart.GetCurrentStateIndex() == 0 && !level.HasTask("Cart"); }));
  EXPECT_FALSE(north.IsPathAvailable()) << "pushed back, it blocks the north way again";
  EXPECT_TRUE(level.Controller("Thorns").IsPathAvailable());
}

// At night only what a light reaches takes orders: the campfire lights the first lantern, and each
// lantern lit lights the way to the next.
TEST(PackagedGame, Level12sLanternsLightTheWayOneFromAnother) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  ChapterLevel level(built, 12);
  ASSERT_TRUE(level.finger.StartPlay());
  const auto lit = [&](const std::string& name) { return level.Controller(name).IsLightAvailable(); };
  EXPECT_TRUE(lit("Lantern_1")) << "by the campfire";
  EXPECT_TRUE(lit("Tree_1"));
  for (const char* dark : {"Lantern_2", "Bush_2", "Lantern_3", "GoldVein", "Tree_3"}) EXPECT_FALSE(lit(dark)) << dark;
  level.finger.Tap(level.finger.ScreenPointOf(level.Object("Lantern_2")));
  EXPECT_FALSE(level.HasTask("Lantern_2")) << "a dark lantern takes no order";

  ASSERT_TRUE(level.TapWhenOpen("Lantern_1")) << "the start stock pays its 2 wood";
  ASSERT_TRUE(level.PlayUntil([&] { return level.Controller("Lantern_1").GetCurrentStateIndex() == 1; }));
  ASSERT_TRUE(level.PlayUntil([&] { return lit("Lantern_2"); }, 10)) << "the first lantern lights the second";
  EXPECT_TRUE(lit("Bush_2"));
  EXPECT_FALSE(lit("Lantern_3")) << "the third is beyond the first's light";
  EXPECT_FALSE(lit("Tree_3"));
}

// The additional-worker spell, cast from the spell bar, brings one more worker of the house's
// kind, made from the helper's template.
TEST(PackagedGame, Level13sAdditionalWorkerSpellBringsTheHelperIntoTheHouse) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  ChapterLevel level(built, 13);
  ASSERT_TRUE(level.finger.StartPlay());
  const auto helpers = [&] {
    int count = 0;
    for (auto* worker : level.Workers().GetAllWorkers())
      if (worker->GetSceneObject().Get<Game::Entities::Worker::AdditionalWorker::AdditionalWorkerFacade>()) ++count;
    return count;
  };
  EXPECT_EQ(level.Workers().GetWorkerCount(EWorkerType::Worker), 2);
  EXPECT_EQ(helpers(), 0) << "the house's own two workers stand in the level from the start";

  auto& bar = level.game.Level().Resolve<Game::UI::UISpellBar>();
  ASSERT_EQ(bar.Buttons().size(), 1u);
  Game::UI::UISpellButton& button = *bar.Buttons()[0];
  ASSERT_EQ(button.GetSpellType(), Game::Managers::SpellManager::ESpellType::AdditionalWorker);
  // 40 points at half a point a second.
  ASSERT_TRUE(level.PlayUntil([&] { return button.IsAviability(); }, 100 * 60)) << "the mana never reached the button";
  level.finger.Tap(level.finger.ScreenPointOf(button.GetGameObject()));
  level.game.World().Step();
  EXPECT_EQ(level.Workers().GetWorkerCount(EWorkerType::Worker), 3);
  EXPECT_EQ(helpers(), 1);
}

}  // namespace
}  // namespace LevelPlay
