// Level 4 while a spell runs. The level offers no spell and has no spell bar to cast one from, so
// each spell is the level's own record of it (its time and strength as the spell manager holds
// them) started and stopped as a spell of the bar is; the objects take it from there: the farm's
// producer runs faster, and a bush worked by the real worker gives its extra yield.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>

#include "kernel/SpellManager/SpellLevelSettings.h"
#include "platform/di/SignalBus.h"
#include "rules/SpellManager/Spell.h"
#include "rules/SpellManager/SpellManager.h"
#include "states/ResourceProviderState/ResourceProviderState.h"
#include "tests/objects/RealInputLevelScene.h"
#include "workers/tasks/WorkerManager.h"

namespace ObjectsSceneTest {
namespace {

using Game::Managers::SpellManager::ESpellType;
using Game::Managers::SpellManager::Spell;

struct RealInputSpellHandler : RealInputLevelScene {
  // The level's spell of `type`, stopped.
  Spell LevelSpell(ESpellType type) {
    const auto balance = world.InLevel<Game::Managers::SpellManager::SpellManager>().GetSpellBalanceSettings(type);
    if (!balance) throw std::logic_error("the level has no record of the spell");
    return Spell(world.InLevel<DI::SignalBus>(), *balance, {type, 30}, Runtime().Log());
  }
  int Food() { return Stock().GetResourceCount(EResourceType::Food); }
  // The shipped farm, already built, producing on its foundation by `wayPoint`.
  Game::Entities::Interactable::States::ResourceProviderState& ProducingFarm(const std::string& wayPoint) {
    const Engine::Vec3 at = Object(wayPoint).Position() + Engine::Vec3{0.6f, 0.3f, 0};
    Spawn(Engine::ParsePrefabData(TemplateJson("prefabs/FarmFoundation.json"), "prefabs/FarmFoundation.json"), at);
    nlohmann::json farm = TemplateJson("prefabs/objects/Farm.json");
    for (auto& component : farm["root"]["components"])
      if (component["type"] == "ProducingBuildingStateController") component["fields"]["StartState"] = 1;
    auto& object = Spawn(Engine::ParsePrefabData(farm, "prefabs/objects/Farm.json"), at);
    auto* producer = object.GetInChildren<Game::Entities::Interactable::States::ResourceProviderState>();
    if (!producer) throw std::logic_error("the farm was not built");
    return *producer;
  }
  // How far the producer's countdown moves in one second of play.
  float CountedInASecond(Game::Entities::Interactable::States::ResourceProviderState& producer) {
    const float before = producer.GetLastTime();
    world.Step(20);
    return before - producer.GetLastTime();
  }
  // Steps until the stock's food moves; what it moved by.
  int FoodBroughtHome() {
    const int before = Food();
    world.Game->RunUntil([&] { return Food() != before; }, 1200);
    return Food() - before;
  }
  void UntilTheWorkerIsFree() {
    auto& workers = world.InLevel<Game::Managers::WorkerManager::WorkerManager>();
    ASSERT_TRUE(world.Game->RunUntil(
        [&] { return workers.HasFreeWorkers(Game::Entities::Enums::EWorkerType::Worker, 1); }, 1200));
  }
  // Ticks the spell as the spell manager does every frame of play, until it stops by itself; the
  // seconds it ran.
  float RunOut(Spell& spell) {
    const float frame = 0.05f;
    float seconds = 0;
    while (spell.GetState() == Spell::EState::Started && seconds < 100) {
      spell.Tick(frame);
      seconds += frame;
    }
    return seconds;
  }
};

TEST_F(RealInputSpellHandler, TheAccelerationSpellSpeedsTheFarmsProducerForItsTimeOnly) {
  if (HasFatalFailure()) return;
  auto& producer = ProducingFarm("WayPoint_Bush_2");
  HomeInWorkerHouse();
  EXPECT_NEAR(CountedInASecond(producer), 1.0f, 1e-3f);

  Spell acceleration = LevelSpell(ESpellType::Acceleration);
  ASSERT_FLOAT_EQ(acceleration.BalanceSettings().FloatValue0, 1.5f) << "as the level authors it";
  acceleration.ChangeState(Spell::EState::Started);
  EXPECT_NEAR(CountedInASecond(producer), 1.5f, 1e-3f);
  EXPECT_NEAR(CountedInASecond(producer), 1.5f, 1e-3f);

  // Its time runs out.
  EXPECT_NEAR(RunOut(acceleration), acceleration.BalanceSettings().Time, 0.1f);
  EXPECT_NEAR(CountedInASecond(producer), 1.0f, 1e-3f);
}

TEST_F(RealInputSpellHandler, WhileTheResourcesSpellRunsABushTheWorkerWorksGivesOneMoreOfItsYieldAndAfterwardsOnlyItsOwn) {
  if (HasFatalFailure()) return;
  const auto bush = Template("obstacles.bush");  // three food
  auto& berries = Place(bush, "WayPoint_Bush_1", {0.1f, -0.6f, 0});
  auto& brambles = Place(bush, "WayPoint_Bush_2", {0.6f, 0.3f, 0});
  HomeInWorkerHouse();
  Stock().Pop({{Food(), EResourceType::Food}});  // the level is won at six food: kept below it

  Spell resources = LevelSpell(ESpellType::AdditionalResources);
  ASSERT_FLOAT_EQ(resources.BalanceSettings().FloatValue0, 1.0f) << "one more of each";
  resources.ChangeState(Spell::EState::Started);
  Tap(berries.GetGameObject());
  ASSERT_TRUE(HasTask(berries));
  EXPECT_EQ(FoodBroughtHome(), 3 + 1);
  UntilTheWorkerIsFree();
  if (HasFatalFailure()) return;

  EXPECT_NEAR(RunOut(resources), resources.BalanceSettings().Time, 0.1f);
  Tap(brambles.GetGameObject());
  ASSERT_TRUE(HasTask(brambles));
  EXPECT_EQ(FoodBroughtHome(), 3);
}

}  // namespace
}  // namespace ObjectsSceneTest
