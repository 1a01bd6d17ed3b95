/*
 * Drives the timed tap spot of a level built by ProducersWorld through its cycle: a collectable is
 * thrown out on entry, a tap collects it, the spot waits and then throws the next. SetUp fetches
 * the spot's state and empties the journal, so the exact journal comparisons see only what a
 * test's own steps add. Thrown reads the current collectable through a handle and TapThrown
 * finishes it, after which a test advances world time and compares the wood count, the journal and
 * the spot. Other tests fire task signals straight onto the bus, destroy the spot, switch the game
 * to victory, or build an attached collectable from a JSON template.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>

#include "kernel/GameManager/GameState.h"
#include "kernel/Producers/ISpawnProvider.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/ETaskType.h"
#include "kernel/Tasks/Task.h"
#include "objects/ResourceTap/ResourceTap.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/context/ContextSystem.h"
#include "states/ResourceTapProviderState/ResourceTapProviderState.h"
#include "states/ResourceTapState/ResourceTapState.h"
#include "tests/states/ProducersWorld.h"
#include "workers/tasks/TaskManager.h"

namespace ProducersTest {
namespace {

using Game::Entities::Interactable::ResourceTap;
using Game::Entities::Interactable::States::ResourceTapProviderState;
using Game::Entities::Interactable::States::ResourceTapState;
namespace TS = Game::Managers::TaskManager::Signals;

// The tests fire the created and removed signals themselves, so such a task only names its target
// and never passes through the task manager.
std::shared_ptr<Game::Managers::TaskManager::Task> TaskOn(Game::Managers::TaskManager::ITaskTarget& target) {
  return std::make_shared<Game::Managers::TaskManager::Task>(target, std::vector<ResourceStack>{}, 0.0f, false,
                                                              Game::Managers::TaskManager::ETaskType::Sync);
}

// The tap spot: one wood collectable, then 6 s after it is gone the next.
struct ResourceTapProviderStateInLevel : ::testing::Test {
  ProducersWorld world;
  ResourceTapProviderState* spot = nullptr;
  void SetUp() override {
    // The world member is built before SetUp runs, so a fatal failure raised while building it is
    // already recorded here; going on would look for the spot in a level that may not be there.
    if (HasFatalFailure()) return;
    spot = &world.StateOf<ResourceTapProviderState>("TapSpot");
    // Drops what the journal gathered while the level was being built.
    world.Take();
  }
  // The handle is asked first whether its object still exists, so a destroyed collectable gives
  // null and not a dangling pointer.
  ResourceTap* Thrown() {
    auto object = spot->ThrownOutObject();
    return object.IsAlive() ? object->Get<ResourceTap>() : nullptr;
  }
  // The tap rule's step for a tap state: the object's finish with multiplier 1.
  void TapThrown() {
    ResourceTap* tap = Thrown();
    // An ASSERT leaves only this helper, not the calling test, which runs on after a failure here.
    ASSERT_NE(tap, nullptr);
    tap->OnInteractionFinished(1);
  }
};

TEST_F(ResourceTapProviderStateInLevel, TheFirstCollectableIsThrownOnEntryThroughItsOwnScopeAndLandsAtTheDropsEnd) {
  ResourceTap* tap = Thrown();
  ASSERT_NE(tap, nullptr) << "thrown out at the entry";
  // The lookup must give the collectable's own container: null would mean it has none, and the
  // level's would mean it shares the level's services.
  auto* scope = world.world.Game->contexts->ContainerFor(tap->GetSceneObject());
  EXPECT_NE(scope, nullptr);
  EXPECT_NE(scope, &world.world.Level()) << "the template was made with its own scope";
  EXPECT_EQ(tap->GetSceneObject().Parent(), nullptr) << "detached from the spot";
  EXPECT_TRUE(spot->IsResourceDropped());
  // With a collectable out, the last time is held at the largest float instead of a real moment.
  EXPECT_EQ(spot->GetLastTime(), std::numeric_limits<float>::max());
  // Half a second is enough for the flight to end, so the position can be compared with the drop's
  // end.
  world.Seconds(0.5);
  const Engine::Vec3 end = spot->GetEndResourceDropSettings();
  const Engine::Vec3 at = tap->GetSceneObject().Position();
  EXPECT_NEAR(at.x, end.x, 1e-3);
  EXPECT_NEAR(at.y, end.y, 1e-3);
  auto& lying = *tap->GetSceneObject().GetInChildren<ResourceTapState>();
  ASSERT_TRUE(lying.GetStack().has_value());
  ASSERT_EQ(lying.GetStack()->size(), 1u);
  EXPECT_EQ(lying.GetStack()->front().ResourceType, EResourceType::Wood);
  EXPECT_TRUE(lying.IsWiggling());
  world.Seconds(3);
  EXPECT_TRUE(Thrown()) << "it waits while the collectable lies there";
}

TEST_F(ResourceTapProviderStateInLevel, ATapGivesTheStacksThenTheSpotWaitsItsCycleAndThrowsTheNext) {
  world.Seconds(1);
  TapThrown();
  EXPECT_EQ(world.Count(EResourceType::Wood), 1);
  // The tap does not remove the object at once: Thrown still finds it in this frame, while the
  // collectable itself already reports that it is no longer alive.
  EXPECT_FALSE(Thrown()->IsAlive()) << "gone once its last state is done";
  // The frames let the finished object go away and the spot notice it; only then is the start of
  // the round in the journal.
  world.Frame(2);
  EXPECT_EQ(world.Take(), (Journal{"round start TapSpot 6s x1"}));
  // 5.8 s stays short of the 6 s round, and the further 0.4 s makes 6.2 s, so the throw must fall
  // between the two checks with some room for whole frames.
  world.Seconds(5.8);
  EXPECT_FALSE(Thrown());
  world.Seconds(0.4);
  EXPECT_EQ(world.Take(), (Journal{"round stop TapSpot"}));
  ASSERT_TRUE(Thrown());
  TapThrown();
  EXPECT_EQ(world.Count(EResourceType::Wood), 2);
}

TEST_F(ResourceTapProviderStateInLevel, ATapWithAMultiplierGivesMoreButTheSpotsGiveStaysAsAuthored) {
  world.Seconds(1);
  ResourceTap* tap = Thrown();
  ASSERT_NE(tap, nullptr);
  // The state inside the collectable is finished directly with multiplier 3, so the authored one
  // wood pays out 1 * 3 = 3.
  tap->GetSceneObject().GetInChildren<ResourceTapState>()->OnInteractionFinished(3);
  EXPECT_EQ(world.Count(EResourceType::Wood), 3);
  ASSERT_EQ(spot->GetBalanceSettings()->Give.size(), 1u);
  // Were the multiplier written back into the settings, the authored 1 would now read 3 and later
  // collectables would give too much.
  EXPECT_EQ(spot->GetBalanceSettings()->Give[0].ResourceCount, 1) << "the authored yield is never multiplied";
  EXPECT_EQ(spot->GetProvidedResources()[0].ResourceCount, 1);
}

TEST_F(ResourceTapProviderStateInLevel, AtVictoryEveryCollectableStillLyingCollectsItself) {
  world.Seconds(1);
  ASSERT_TRUE(Thrown());
  world.world.Game->Manager().ChangeState(Game::Managers::GameManager::GameState::Victory);
  // No frame has passed since the state change, so the collecting happens inside ChangeState; only
  // the object's removal needs the frames below.
  EXPECT_EQ(world.Count(EResourceType::Wood), 1);
  world.Frame(2);
  EXPECT_FALSE(Thrown());
}

TEST_F(ResourceTapProviderStateInLevel, TheRoundBarHidesWhileItsOwnObjectHasATask) {
  auto own = TaskOn(world.Facade("TapSpot"));
  auto other = TaskOn(world.Facade("Bush"));
  world.Bus().Fire(TS::TaskCreatedSignal{other});
  world.Bus().Fire(TS::TaskCreatedSignal{own});
  world.Bus().Fire(TS::TaskRemovedSignal{own});
  // The whole journal is compared, so a hide caused by the bush's task would fail the test as
  // well.
  EXPECT_EQ(world.Take(), (Journal{"round hide TapSpot", "round show TapSpot"}));
}

TEST_F(ResourceTapProviderStateInLevel, ItsSubscriptionsEndWithItsComponent) {
  // Both tasks are made before the spot is destroyed, as afterwards no TapSpot is left to find by
  // name.
  auto task = TaskOn(world.Facade("Bush"));
  auto own = TaskOn(world.Facade("TapSpot"));
  world.Facade("TapSpot").SafeDestroy();
  world.Frame();
  ASSERT_EQ(world.world.Game->engine->GetWorld().FindByName("TapSpot"), nullptr);
  // Clears whatever the destruction itself wrote, so that the empty journal below speaks only of
  // the two signals.
  world.Take();
  world.Bus().Fire(TS::TaskCreatedSignal{own});
  world.Bus().Fire(TS::TaskRemovedSignal{task});
  EXPECT_TRUE(world.Take().empty());
}

// A collectable that gives its own Give, and hops onto its parent's origin when entered.
TEST_F(ResourceTapProviderStateInLevel, AnAttachedCollectableGivesItsOwnYieldAndHopsOntoItsParentsOrigin) {
  // The child starts 0.5 off its parent on x, so ending at the origin proves that it really moved.
  constexpr const char* Template = R"({"root": {
    "name": "Attached",
    "context": {"installers": ["InteractableInstaller"]},
    "components": [{"type": "ResourceTap"}],
    "children": [{"name": "Lying", "position": [0.5, 0, 0], "components": [{"type": "ResourceAttachTapState",
      "fields": {"BalanceSettings": "producers.tapspot"}}]}]
  }})";
  auto& engine = *world.world.Game->engine;
  const auto prefab = Engine::ParsePrefabData(nlohmann::json::parse(Template), "tests/states/attached");
  Engine::GameObject& object =
      engine.Builder().Instantiate(prefab, engine.GetWorld().FindByName("Level"), Engine::Vec3{1, 1, 0});
  auto& lying = *object.GetInChildren<Game::Entities::Interactable::States::ResourceAttachTapState>();
  ASSERT_TRUE(lying.GetStack().has_value());
  EXPECT_EQ(lying.GetStack()->at(0).ResourceType, EResourceType::Wood);
  EXPECT_TRUE(lying.IsWiggling());
  world.Seconds(0.3);
  // The local position is what counts here: the parent stands at (1, 1, 0), so the world position
  // would not be zero.
  const Engine::Vec3 at = lying.GetGameObject()->LocalPosition();
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.y, 0, 1e-4);
  object.Get<ResourceTap>()->OnInteractionFinished(1);
  EXPECT_EQ(world.Count(EResourceType::Wood), 1);
}

}  // namespace
}  // namespace ProducersTest
