// The enemy and hand spawners over a test enemy, on a spawner object built in level 3 from a test
// template through the container, as a level scene's objects are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Producers/IMovementProvider.h"
#include "kernel/Producers/ISpawnProvider.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletalView.h"
#include "states/EnemySpawnState/EnemySpawnState.h"
#include "states/HandSpawnState/HandSpawnState.h"
#include "tests/states/ProducersWorld.h"

namespace ProducersTest {
namespace {

using Game::Entities::Interactable::States::EnemySpawnState;
using Game::Entities::Interactable::States::HandSpawnState;
using Game::Managers::PathService::WayPoint;

// An enemy that only tells what it was asked.
class TestEnemy final : public Engine::Component,
                        public Game::Entities::Interactable::Interfaces::ISpawnProvider,
                        public Game::Entities::Interactable::Interfaces::IMovementProvider {
 public:
  // Enemies are made by the builder from a template, so a test cannot hand them a journal; they
  // share this pointer instead. While it is null, they note nothing.
  static inline Journal* Notes = nullptr;
  // A test clears this to play the enemy's death: the spawner asks IsAlive, and the object itself
  // is not touched.
  bool Alive = true;
  void Spawn() override { Note("spawn"); }
  bool IsAlive() const override { return Alive; }
  Engine::Vec3 GetPosition() const override { return GetGameObject().Position(); }
  void GoToPoint(WayPoint& target) override { Note("go to " + target.GetGameObject().Name()); }
  void CompleteMoving(WayPoint&) override {}

 private:
  void Note(const std::string& what) {
    if (Notes) Notes->push_back("enemy " + what);
  }
};

// Can be instantiated only once TestEnemy is registered under this name, which Build sees to.
constexpr const char* EnemyTemplate = R"({"root": {"name": "Enemy", "components": [{"type": "TestEnemy"}]}})";

// Splices the state's type name into the JSON, the one thing that differs between the enemy
// spawner and the hand spawner. The balance settings are the tap spot's, which is where the 6 s
// wait in the tests comes from.
std::string SpawnerTemplate(const char* state) {
  return std::string(R"({"root": {
    "name": "Spawner",
    "context": {"installers": ["InteractableInstaller"]},
    "components": [{"type": "StateController"}],
    "children": [{
      "name": "Spawning",
      "components": [
        {"type": "SkeletalView", "fields": {"skeleton": "Placeholder", "animation": "idle"}},
        {"type": ")") + state + R"(", "fields": {
          "BalanceSettings": "producers.tapspot", "Interactable": false,
          "ResourceDropSettings": {"StartDropPosition": [0.5, 0, 0], "EndDropPosition": [-1.6, -2.5, 0]}}}
      ]
    }]
  }})";
}

struct SpawnerInLevel : ::testing::Test {
  ProducersWorld world;
  Journal enemy;
  Engine::GameObject* spawner = nullptr;

  void SetUp() override {
    if (HasFatalFailure()) return;
    TestEnemy::Notes = &enemy;
  }
  // The journal is declared after the world and so is destroyed before it. Without this reset, an
  // enemy that outlives the test could write into a dead journal.
  void TearDown() override { TestEnemy::Notes = nullptr; }
  // A spawner of `state` beside the tap spot, sending its enemies towards the bush's waypoint.
  template <typename T>
  T& Build(const char* state) {
    auto& engine = *world.world.Game->engine;
    // Registered before the template is instantiated, and only if missing, so that a second Build
    // in the same engine does not register the type twice.
    if (!engine.Registry().Find("TestEnemy")) engine.Registry().Register<TestEnemy>("TestEnemy");
    const auto prefab = Engine::ParsePrefabData(nlohmann::json::parse(SpawnerTemplate(state)), "tests/states/spawner");
    spawner = &engine.Builder().Instantiate(prefab, engine.GetWorld().FindByName("Level"), Engine::Vec3{3.5f, 0.5f, 0});
    // Take and Facade pick the spawner out by this name.
    spawner->SetName("Spawner");
    T& spawning = *spawner->GetInChildren<T>(true);
    // Filled in only after the spawner was instantiated, so there is no enemy to bring on during
    // the build, but there is one by the first tick.
    spawning.ResourceDropSettings.ResourceTemplate = std::make_shared<const Engine::PrefabData>(
        Engine::ParsePrefabData(nlohmann::json::parse(EnemyTemplate), "tests/states/enemy"));
    // Removes the spawner's entries from the build, so that a test's first Take shows only what
    // came later.
    world.Take("Spawner");
    return spawning;
  }
  // Null means that nothing was thrown out or that the object is gone. An enemy whose Alive is
  // false is still returned while its object exists.
  TestEnemy* Enemy(EnemySpawnState& spawning) {
    auto object = spawning.ThrownOutObject();
    return object.IsAlive() ? object->Get<TestEnemy>() : nullptr;
  }
  std::string Animation(Engine::GameObject& object) {
    return object.GetInChildren<Skeleton::SkeletalView>(true)->AnimationName();
  }
};

TEST_F(SpawnerInLevel, TheFirstEnemyComesOnTheFirstTickAndWalksToTheWaypointNearestTheDropsEnd) {
  auto& spawning = Build<EnemySpawnState>("EnemySpawnState");
  EXPECT_FALSE(Enemy(spawning)) << "the entry's drop is ignored";
  world.Frame();
  ASSERT_NE(Enemy(spawning), nullptr);
  EXPECT_EQ(enemy, (Journal{"enemy go to WayPoint_Bush"}));
  EXPECT_EQ(Enemy(spawning)->GetGameObject().Parent(), nullptr);
  const Engine::Vec3 at = Enemy(spawning)->GetGameObject().Position();
  // The drop's start is an offset from the spawner: 3.5 + 0.5 = 4.0 on x, with y left at 0.5.
  EXPECT_NEAR(at.x, 4.0f, 1e-4);
  EXPECT_NEAR(at.y, 0.5f, 1e-4);
  EXPECT_EQ(world.Take("Spawner"), (Journal{"round stop Spawner"}));

  // Ten seconds is well past the 6 s wait, so only the living enemy can be holding the next one
  // back.
  world.Seconds(10);
  EXPECT_EQ(enemy.size(), 1u) << "no second enemy while the first is alive";
  Enemy(spawning)->Alive = false;
  // The spawner notices the death on its next frame, and the wait runs from there and not from the
  // time of the last spawn.
  world.Frame();
  EXPECT_EQ(world.Take("Spawner"), (Journal{"round start Spawner 6s x1"}));
  world.Seconds(6.1);
  EXPECT_EQ(enemy.size(), 2u);
}

TEST_F(SpawnerInLevel, AWorkerOnItStopsTheWaitAndACancelledWorkStartsItAgainInFull) {
  auto& spawning = Build<EnemySpawnState>("EnemySpawnState");
  world.Frame();
  ASSERT_TRUE(Enemy(spawning));
  Enemy(spawning)->Alive = false;
  world.Frame();
  // Half of the 6 s wait passes before the worker comes. Were the wait resumed later instead of
  // restarted, the next enemy would appear after 3 s more.
  world.Seconds(3);
  world.Take("Spawner");
  spawning.OnInteractionStarted();
  EXPECT_EQ(world.Take("Spawner"), (Journal{"round stop Spawner"}));
  world.Seconds(10);
  EXPECT_EQ(enemy.size(), 1u) << "the wait stands still while a worker works on it";
  spawning.OnInteractionCancelled();
  EXPECT_EQ(world.Take("Spawner"), (Journal{"round start Spawner 6s x1"}));
  // 5.9 s without an enemy shows that the full 6 s run again, and the next 0.2 s carries the time
  // past them.
  world.Seconds(5.9);
  EXPECT_EQ(enemy.size(), 1u);
  world.Seconds(0.2);
  EXPECT_EQ(enemy.size(), 2u);
}

TEST_F(SpawnerInLevel, BoostersAndSpellsLeaveASpawnerAlone) {
  auto& spawning = Build<EnemySpawnState>("EnemySpawnState");
  // At a rate of 3 the 6 s wait would shrink to 2 s, so having no second enemy after 5.9 s shows
  // that the rate stayed at 1.
  world.Facade("Spawner").AppliedBooster(Game::Managers::BoosterManager::BoosterType::Acceleration, {3.0f});
  EXPECT_TRUE(world.Take("Spawner").empty());
  world.Frame();
  Enemy(spawning)->Alive = false;
  world.Frame();
  world.Seconds(5.9);
  EXPECT_EQ(enemy.size(), 1u);
}

TEST_F(SpawnerInLevel, TheHandHitsOnceThenIdlesAndTheEnemyAppearsWhenTheHitLands) {
  auto& spawning = Build<HandSpawnState>("HandSpawnState");
  auto& view = *spawner->GetInChildren<Skeleton::SkeletalView>(true);
  EXPECT_EQ(view.AnimationName(), "hit") << "the ignored first drop still hits, with nothing to bring on";
  world.Frame();
  ASSERT_TRUE(Enemy(spawning)) << "the first tick brought one on";
  EXPECT_EQ(enemy, (Journal{"enemy go to WayPoint_Bush"}));
  EXPECT_EQ(view.AnimationName(), "hit");
  // The hit that brings an enemy on plays once; the looping hit belongs to a worker's work,
  // checked at the end.
  EXPECT_FALSE(view.GetAnimationState().Current().Loop());
  // The two checks bracket the landing: nothing at 0.3 s, and the spawn by 0.7 s. The order to
  // walk was given earlier, on the tick that brought the enemy on.
  world.Seconds(0.3);
  EXPECT_EQ(enemy, (Journal{"enemy go to WayPoint_Bush"})) << "the hit has not landed yet";
  world.Seconds(0.4);
  EXPECT_EQ(enemy, (Journal{"enemy go to WayPoint_Bush", "enemy spawn"}));
  EXPECT_EQ(view.AnimationName(), "idle");
  EXPECT_TRUE(view.GetAnimationState().Current().Loop());
  // The idle animation loops on during this time; a handler left behind could call Spawn again and
  // add a third entry.
  world.Seconds(2.5);
  EXPECT_EQ(enemy.size(), 2u) << "the one-shot handler is gone";

  // A worker's work has no fixed length here, so the hit loops until the work ends and the cancel
  // brings the idle back.
  spawning.OnInteractionStarted();
  EXPECT_EQ(view.AnimationName(), "hit");
  EXPECT_TRUE(view.GetAnimationState().Current().Loop());
  spawning.OnInteractionCancelled();
  EXPECT_EQ(view.AnimationName(), "idle");
}

}  // namespace
}  // namespace ProducersTest
