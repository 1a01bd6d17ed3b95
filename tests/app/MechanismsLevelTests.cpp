// Level 6 of pack 1, the mechanisms' level, played from the packaged data on a fresh profile with a
// finger: touches through the headless back end, the game's touch input and the world camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/Cameras/EVirtualLayer.h"
#include "kernel/GoalManager/IGoal.h"
#include "objects/Buttons/ButtonController.h"
#include "objects/Buttons/ClampedButtonController.h"
#include "objects/Buttons/ReturnSteeringStateController.h"
#include "objects/Buttons/SteeringStateController.h"
#include "objects/Interactable/StateController.h"
#include "objects/RuneStones/RuneStonesController.h"
#include "objects/Teleporter/TeleportState.h"
#include "objects/Teleporter/TeleporterMapEntity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/skeleton/SkeletalView.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace LevelPlay {
namespace {

namespace Objects = Game::Entities::Interactable;
using Game::Managers::GameManager::GameState;

constexpr int MechanismsLevel = 6;

// Level 6 started from its stand on the map and tapped into play, with the finger that plays it.
struct MechanismsLevel6 {
  TempFolder prefsFolder;
  PackagedGame game;
  LevelTapper finger;

  explicit MechanismsLevel6(const FrameTest::BuiltContent& built)
      : game(built.Data(), prefsFolder.Path()), finger(Prepare(game), {}) {}

  static FrameTest::FrameTestWorld& Prepare(PackagedGame& game) {
    EXPECT_TRUE(game.BootToMenu());
    EXPECT_TRUE(game.StartLevel(MechanismsLevel));
    return game.World();
  }
  FrameTest::FrameTestWorld& World() { return game.World(); }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = World().engine->GetWorld().FindByName(name);
    if (!object) throw std::logic_error("level 6 has no object " + name);
    return *object;
  }
  template <typename T = Objects::StateController>
  T& Controller(const std::string& name) {
    auto* controller = Object(name).Get<T>();
    if (!controller) throw std::logic_error(name + " has no such controller");
    return *controller;
  }
  Game::Managers::TaskManager::TaskManager& Tasks() {
    return game.Level().Resolve<Game::Managers::TaskManager::TaskManager>();
  }
  bool HasTask(const std::string& name) { return Tasks().GetTaskForTarget(Controller(name)) != nullptr; }
  // Whether a tap on the object would order it now: it takes orders, has none, its way from the house
  // is open, and a worker is free.
  bool IsOpenToOrder(const std::string& name) {
    auto& object = Controller(name);
    return object.IsInteractable() && object.IsAvailable() && !HasTask(name) &&
           game.Level().Resolve<Game::Managers::WorkerManager::WorkerManager>().HasFreeWorkers(
               Game::Entities::Enums::EWorkerType::Worker, 1);
  }
  // Waits until the object is open to an order, taps it and tells whether the tap ordered it.
  bool TapWhenOpen(const std::string& name, int maxFrames = 60 * 30) {
    if (!finger.PlayUntil([&] { return IsOpenToOrder(name); }, maxFrames)) return false;
    finger.Tap(finger.ScreenPointOf(Object(name)));
    return HasTask(name);
  }
  bool PlayUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) { return finger.PlayUntil(done, maxFrames); }
};

// A wrong rune stone brings every stone back up and keeps the way to the gold shut; the stones in
// their order open it. The gate's two buttons come first, and the held lever lets go at a second tap.
TEST(PackagedGame, Level6RuneStonesPressedOutOfOrderComeBackUpAndTheLevelIsWonByTaps) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  MechanismsLevel6 level(built);
  ASSERT_TRUE(level.finger.StartPlay()) << "the loading and briefing windows and the first tap lead to Gameplay";

  // The shut gate takes no worker: only its buttons open it.
  auto& gate = level.Controller<Objects::SteeringStateController>("Gate");
  level.finger.Tap(level.finger.ScreenPointOf(level.Object("Gate")));
  EXPECT_FALSE(level.HasTask("Gate")) << "a tap on the gate orders nobody";
  ASSERT_TRUE(level.TapWhenOpen("Button_1"));
  ASSERT_TRUE(level.PlayUntil([&] { return level.Controller("Button_1").GetCurrentStateIndex() == 1; }));
  EXPECT_EQ(gate.GetCurrentStateIndex(), 0) << "one button of two leaves the gate shut";
  ASSERT_TRUE(level.TapWhenOpen("Button_2"));
  ASSERT_TRUE(level.PlayUntil([&] { return gate.GetCurrentStateIndex() == 1; })) << "the second button opens it";
  EXPECT_EQ(level.Controller("Button_1").GetCurrentStateIndex(), 1) << "both buttons stay down";

  // The first stone, then the third: all three come back up, the wall's runes flash red and the way
  // stays shut.
  auto& wall = level.Controller<Objects::RuneStonesController>("RuneWall");
  auto& gold = level.Controller("GoldVein");
  auto* runes = level.Object("RuneWall").GetInChildren<Skeleton::SkeletalView>(true);
  ASSERT_NE(runes, nullptr);
  const auto stone = [&](int n) -> Objects::StateController& { return level.Controller("Rune_" + std::to_string(n)); };
  ASSERT_TRUE(level.TapWhenOpen("Rune_1"));
  ASSERT_TRUE(level.PlayUntil([&] { return stone(1).GetCurrentStateIndex() == 1; }));
  EXPECT_EQ(runes->AnimationName(), "1");
  ASSERT_TRUE(level.TapWhenOpen("Rune_3"));
  ASSERT_TRUE(level.PlayUntil([&] { return !level.HasTask("Rune_3"); }));
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(stone(n).GetCurrentStateIndex(), 0) << "stone " << n << " is up again";
  EXPECT_EQ(runes->AnimationName(), "2");
  EXPECT_FALSE(gold.IsAvailable()) << "the wall still closes the way to the gold";

  // In their order the stones stay down and the wall lets the workers by.
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(level.TapWhenOpen("Rune_" + std::to_string(n))) << n;
    ASSERT_TRUE(level.PlayUntil([&] { return stone(n).GetCurrentStateIndex() == 1; })) << n;
  }
  EXPECT_EQ(runes->AnimationName(), "5");
  EXPECT_EQ(wall.Layer, Game::Components::EVirtualLayer::Layer3) << "the wall sinks two layers";
  ASSERT_TRUE(level.PlayUntil([&] { return gold.IsAvailable(); }, 30)) << "the way to the gold is open";
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(stone(n).GetCurrentStateIndex(), 1);

  // The lever: held, the bridge is down; a second tap lets it go and the bridge is raised again.
  auto& lever = level.Controller<Objects::ClampedButtonController>("Lever");
  auto& bridge = level.Controller<Objects::ReturnSteeringStateController>("Bridge");
  ASSERT_TRUE(level.TapWhenOpen("Lever"));
  ASSERT_TRUE(level.PlayUntil([&] { return lever.IsBusy() && bridge.GetCurrentStateIndex() == 1; }));
  EXPECT_TRUE(level.Controller("Tree_1").IsAvailable()) << "the trees are across the bridge";
  level.finger.Tap(level.finger.ScreenPointOf(level.Object("Lever")));
  ASSERT_TRUE(level.PlayUntil([&] { return lever.IsEmpty() && bridge.GetCurrentStateIndex() == 0; }, 60));
  EXPECT_FALSE(level.HasTask("Lever"));
  EXPECT_FALSE(level.Controller("Tree_1").IsAvailable());

  // The rest as a player plays it: whatever is open to an order, in this order, until the goals are met.
  const std::vector<std::string> play = {"Lever",  "Wheel",  "Bush_1",      "Bush_2",  "RockPile",
                                         "Tree_1", "Tree_2", "Bush_Island", "GoldVein"};
  const bool won = level.PlayUntil(
      [&] {
        if (level.World().Manager().GetCurrentState() == GameState::Victory) return true;
        for (const std::string& name : play) {
          if (!level.World().engine->GetWorld().FindByName(name) || !level.IsOpenToOrder(name)) continue;
          level.finger.Tap(level.finger.ScreenPointOf(level.Object(name)));
          break;
        }
        return false;
      },
      360 * 30);
  ASSERT_TRUE(won);
  auto& goals = level.game.Level().Resolve<Game::Managers::GoalManager::GoalManager>();
  for (auto* goal : goals.GetAllGoals()) EXPECT_TRUE(goal->IsComplete()) << goal->GetId();
  EXPECT_EQ(bridge.GetCurrentStateIndex(), 1) << "down for good once the level is won";
  auto& teleporter = level.Object("Teleporter").Get<Game::Entities::Teleporter::TeleporterMapEntity>()->GetParts();
  ASSERT_EQ(teleporter.size(), 2u) << "a part for each pad";
  for (const char* pad : {"Pad_A", "Pad_B"})
    EXPECT_TRUE(level.Object(pad).Get<Game::Entities::Teleporter::States::TeleportState>()->IsOpen())
        << pad << ": the rock is cleared and the tunnel open";
  for (const auto& entry : level.World().Log->Entries()) EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
}

}  // namespace
}  // namespace LevelPlay
