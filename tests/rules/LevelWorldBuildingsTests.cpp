// The level's building registry and totems in a loaded level scene, with stand-in buildings and
// workers put into the scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "hud/InteractionBar/InteractionBarManager.h"
#include "kernel/FXFlyingGoalManager/IFXFlyingGoalManager.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/UITimeDisplay/IUITimeDisplay.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/BuildingManagerInstaller.h"
#include "rules/TotemManager/Signals/TotemEffectStartedSignal.h"
#include "rules/TotemManager/TotemManager.h"
#include "tests/rules/BuildingFakes.h"
#include "tests/rules/LevelWorld.h"
#include "workers/tasks/WorkerManager.h"
#include "tests/rules/TestLevels.h"

namespace {

using namespace RulesTest::Buildings;
using Game::Managers::BuildingManager::BuildingManager;
using Game::Managers::BuildingManager::BuildingManagerInstaller;
using Game::Managers::BuildingManager::BuildingsAsset;
using Game::Managers::TotemManager::ETotemType;
using Game::Managers::TotemManager::Signals::TotemEffectStartedSignal;
using Game::Managers::WorkerManager::WorkerManager;
using Game::UI::InteractionBar::IInteractionBarManager;

// A new object under the level scene's root.
Engine::GameObject& NewInLevel(RulesTest::LevelWorld& world, const std::string& name) {
  // The new object hangs under "Level", the same root through which `LevelWorld::Level()` finds
  // the scope, so a level has to be entered before this is called.
  auto& objects = world.Game->engine->GetWorld();
  return objects.Create(name, objects.FindByName("Level"));
}

// Makes an object under the level root and adds a T to it, handing the remaining arguments on
// unchanged. Forwarding keeps a test's `Journal` an lvalue, so the component writes to the test's
// own list and the test can read it afterwards.
template <typename T, typename... Args>
T& Put(RulesTest::LevelWorld& world, const std::string& name, Args&&... args) {
  return NewInLevel(world, name).Add<T>(std::forward<Args>(args)...);
}

TEST(LevelWorldBuildings, TheLevelSceneBindsTheRulesAndTheirNeighbours) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterLevel(0);
  // An `ASSERT` inside `EnterLevel` returns only from `EnterLevel`, so the test has to stop here
  // itself. Going on would let `world.Level()` throw when no level scene is loaded.
  if (testing::Test::HasFatalFailure()) return;
  auto& level = world.Level();
  EXPECT_NE(level.TryResolve<BuildingManager>(), nullptr);
  EXPECT_NE(level.TryResolve<Game::Managers::TotemManager::TotemManager>(), nullptr);
  EXPECT_NE(level.TryResolve<Game::Managers::WorkerManager::IWorkerManager>(), nullptr);
  EXPECT_NE(level.TryResolve<Game::Managers::InteractableManager::IInteractableManager>(), nullptr);
  EXPECT_NE(level.TryResolve<Game::FX::IFXPlayer>(), nullptr);
  // This one is an `ASSERT` because the next line resolves the same type and uses the result.
  ASSERT_NE(level.TryResolve<Game::FX::IFXFlyingGoalManager>(), nullptr);
  EXPECT_FALSE(level.Resolve<Game::FX::IFXFlyingGoalManager>().IsInProgress());
  EXPECT_NE(level.TryResolve<Game::UI::IUITimeDisplay>(), nullptr);
  // The bus is resolved from the level's scope, since the signals have to be declared where the
  // level's own managers would find them.
  auto& bus = world.InLevel<DI::SignalBus>();
  EXPECT_TRUE(bus.IsDeclared<Game::Managers::TaskManager::Signals::TaskCreatedSignal>());
  EXPECT_TRUE(bus.IsDeclared<Game::Managers::TaskManager::Signals::TaskStatusChangedSignal>());
  EXPECT_TRUE(bus.IsDeclared<Game::Managers::TaskManager::Signals::TaskRemovedSignal>());
  EXPECT_TRUE(bus.IsDeclared<Game::Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal>());
  // The puzzles are not built yet: no level counts as collected.
  auto& puzzles = world.App<Game::Managers::PuzzleManager::IPuzzleManager>();
  EXPECT_FALSE(puzzles.CheckPuzzleCollectedOnLevel("Player", 0));
  EXPECT_FALSE(puzzles.IsLevelGetPuzzlePart("Player", 0));
}

// Registers seven buildings in a fixed order and checks that each question walks them in that
// order. It also flips `IsProviding` after registration, to show that the flag is read anew for
// each question.
TEST(LevelWorldBuildings, QuestionsAreAnsweredInRegistrationOrder) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterLevel(TestLevels::Bare);  // the bare test level: no building of its own registers
  if (testing::Test::HasFatalFailure()) return;
  auto& buildings = world.InLevel<BuildingManager>();
  Journal journal;
  auto& closed = Put<BuildingTestHouse>(world, "ClosedHouse", journal, "", EWorkerType::Worker);
  // Switched off although it registers first, so the first question has to pass over it to reach
  // `first`.
  closed.IsProviding = false;
  auto& mill = Put<BuildingTestProducer>(world, "Mill", journal, "");
  auto& first = Put<BuildingTestHouse>(world, "FirstHouse", journal, "", EWorkerType::Worker);
  auto& shed = Put<BuildingTestShed>(world, "Shed", "");
  auto& second = Put<BuildingTestHouse>(world, "SecondHouse", journal, "", EWorkerType::Worker);
  auto& den = Put<BuildingTestHouse>(world, "Den", journal, "", EWorkerType::DinosaurHungry);
  auto& bakery = Put<BuildingTestProducer>(world, "Bakery", journal, "");
  // The order of this list is the registration order that the answers below depend on. The element
  // type is spelled out because the buildings are of different classes and share only the
  // interface.
  for (BuildingInterfaces::IBuilding* b : std::vector<BuildingInterfaces::IBuilding*>{
           &closed, &mill, &first, &shed, &second, &den, &bakery})
    buildings.RegisterBuilding(*b);

  // The house that does not provide now is passed by; of two houses of a type the first is home.
  EXPECT_EQ(buildings.GetBuildingForWorkerType(EWorkerType::Worker), &first);
  EXPECT_EQ(buildings.GetBuildingForWorkerType(EWorkerType::DinosaurHungry), &den);
  // No registered building has this worker type, and the answer is then null.
  EXPECT_EQ(buildings.GetBuildingForWorkerType(EWorkerType::Cloud), nullptr);
  // With `first` off as well, `second` is the only Worker house left that provides.
  first.IsProviding = false;
  EXPECT_EQ(buildings.GetBuildingForWorkerType(EWorkerType::Worker), &second);
  // Once it provides again, `closed` comes before `second`, because it keeps the place it got at
  // registration.
  closed.IsProviding = true;
  EXPECT_EQ(buildings.GetBuildingForWorkerType(EWorkerType::Worker), &closed);

  using Providers = std::vector<BuildingInterfaces::IResourceProviderBuilding*>;
  EXPECT_EQ(buildings.GetResourceProvider(), (Providers{&mill, &bakery}));
  using Boosted = std::vector<Game::Managers::BoosterManager::IBoosterProvider*>;
  // Providing workers plays no part in this list: `first` is still switched off here and is listed
  // all the same.
  EXPECT_EQ(buildings.GetAllBoosterProvider(), (Boosted{&closed, &first, &second, &den}));
  // No asset entry and no tags: nobody's states were touched.
  EXPECT_TRUE(journal.empty());
}

// Each pack-1 level scene carries its buildings asset: the house's and, from level 1 on, the farm's. The
// house stays at its start stage on every pack-1 level: an upgrade would spend the wood the goals need.
struct AssetCase {
  int Level;
  // The exact calls expected, in order, each written as the object's name, the setter and its
  // value.
  Journal Expected;
};
// GoogleTest finds this by its name and argument types, and prints the level in a failure instead
// of the raw bytes of the struct.
void PrintTo(const AssetCase& c, std::ostream* os) { *os << "level " << c.Level; }

class LevelWorldBuildingsAsset : public testing::TestWithParam<AssetCase> {};

// Registers buildings with the level's own manager and compares the calls they receive. The
// comparison is ordered, so a start state set before the cap fails even when both values are
// right.
TEST_P(LevelWorldBuildingsAsset, TheStoredLevelsAssetSetsTheCapBeforeTheStart) {
  const AssetCase& c = GetParam();
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterLevel(c.Level);
  if (testing::Test::HasFatalFailure()) return;
  auto& buildings = world.InLevel<BuildingManager>();
  // The next line reads through the optional, so an absent asset has to end the test here.
  ASSERT_TRUE(buildings.GetBuildingsAsset().has_value());
  EXPECT_EQ(buildings.GetBuildingsAsset()->Level, c.Level);
  Journal journal;
  buildings.RegisterBuilding(Put<BuildingTestHouse>(world, "House", journal, "House"));
  // The object is named "Farm" but tagged "farm": the asset is matched by the tag, while the
  // journal shows the name. On level 0 the farm is registered too, yet leaves no line, since only
  // the house is expected there.
  buildings.RegisterBuilding(Put<BuildingTestProducer>(world, "Farm", journal, "farm"));
  // An upgradable building without a tag, or with one the asset does not list, keeps its states;
  // a building that cannot be upgraded is never asked.
  buildings.RegisterBuilding(Put<BuildingTestHouse>(world, "Untagged", journal, ""));
  buildings.RegisterBuilding(Put<BuildingTestProducer>(world, "Quarry", journal, "Quarry"));
  buildings.RegisterBuilding(Put<BuildingTestShed>(world, "Shed", "House"));
  EXPECT_EQ(journal, c.Expected);
}

// The house's cap equals its start (2 and 2), while the farm's cap is one above its start (1 and
// 0). The last argument names the cases Level0, Level1 and Level2; GoogleTest needs unique names,
// so a second case for the same level would clash.
INSTANTIATE_TEST_SUITE_P(
    PackOne, LevelWorldBuildingsAsset,
    testing::Values(AssetCase{0, {"House SetMaxState 2", "House SetStartState 2"}},
                    AssetCase{1,
                              {"House SetMaxState 2", "House SetStartState 2", "Farm SetMaxState 1",
                               "Farm SetStartState 0"}},
                    AssetCase{2,
                              {"House SetMaxState 2", "House SetStartState 2", "Farm SetMaxState 1",
                               "Farm SetStartState 0"}}),
    [](const testing::TestParamInfo<AssetCase>& info) { return "Level" + std::to_string(info.param.Level); });

TEST(LevelWorldBuildings, WithoutAnAssetEveryBuildingKeepsItsStates) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterLevel(0);
  if (testing::Test::HasFatalFailure()) return;
  // A separate manager without an asset stands in for the scope's own, whose level 0 asset lists
  // the tag "House" and would set both states. The loaded level serves only as a place to put the
  // house.
  BuildingManager buildings(std::nullopt);
  Journal journal;
  auto& house = Put<BuildingTestHouse>(world, "House", journal, "House");
  buildings.RegisterBuilding(house);
  EXPECT_TRUE(journal.empty());
  // The missing asset affects the states only; the house is still registered and found by its
  // worker type.
  EXPECT_EQ(buildings.GetBuildingForWorkerType(EWorkerType::Worker), &house);
}

// Works on parsed JSON alone, without a booted world.
TEST(LevelWorldBuildings, ABadBuildingsAssetNamesItsEntryAndField) {
  const nlohmann::json good = nlohmann::json::parse(R"({"buildingsAssets": [
      {"Level": 4, "Settings": [{"Tag": "Mill", "StartState": 1, "MaximumState": 3}, {"Tag": "Well"}]}]})");
  // The text given to the reader becomes the start of its error messages, as the expected message
  // further down shows.
  auto settings = BuildingManagerInstaller::ReadSettings(
      Engine::FieldReader(good, "installer BuildingManagerInstaller", nullptr, nullptr));
  ASSERT_EQ(settings.buildingsAssets.size(), 1u);
  const BuildingsAsset& asset = settings.buildingsAssets[0];
  EXPECT_EQ(asset.Level, 4);
  ASSERT_EQ(asset.Settings.size(), 2u);
  EXPECT_EQ(asset.Settings[0].Tag, "Mill");
  EXPECT_EQ(asset.Settings[0].StartState, 1);
  EXPECT_EQ(asset.Settings[0].MaximumState, 3);
  // "Well" leaves the field out, which reads as 0 and is no error.
  EXPECT_EQ(asset.Settings[1].MaximumState, 0);

  // The faulty value sits at index 1 of both arrays, and the message counts from one, hence "entry
  // 2" twice. The first asset has no "Settings" at all and is still accepted, so reading gets as
  // far as the second.
  const nlohmann::json bad = nlohmann::json::parse(R"({"buildingsAssets": [
      {"Level": 0}, {"Level": 1, "Settings": [{"Tag": "Mill"}, {"Tag": "Well", "StartState": "two"}]}]})");
  try {
    BuildingManagerInstaller::ReadSettings(Engine::FieldReader(bad, "installer BuildingManagerInstaller", nullptr, nullptr));
    // Reached only when nothing was thrown; without it the test would pass silently.
    ADD_FAILURE() << "a text for a state was read";
  } catch (const Engine::SceneDataError& e) {
    EXPECT_EQ(std::string(e.what()),
              "installer BuildingManagerInstaller field \"buildingsAssets\" entry 2 field \"Settings\" entry 2 "
              "field \"StartState\": expected an integer");
  }
}

TEST(LevelWorldTotems, FactorsAddUpForPresentAndLaterWorkersAndTheBars) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& workers = world.InLevel<WorkerManager>();
  auto& bars = world.InLevel<IInteractionBarManager>();
  auto& bus = world.InLevel<DI::SignalBus>();
  Journal journal;
  // Joining at factor 1 each, walking first.
  workers.RegisterWorker(Put<BuildingTestWorker>(world, "Ann", journal));
  // This worker takes no journal and so leaves no lines. Standing between Ann and Bob, it shows
  // that an effect still reaches the workers registered after it.
  workers.RegisterWorker(Put<BuildingTestOddWorker>(world, "Cloud"));
  workers.RegisterWorker(Put<BuildingTestWorker>(world, "Bob", journal));
  EXPECT_EQ(journal, (Journal{"Ann Move 1", "Ann Work 1", "Bob Move 1", "Bob Work 1"}));

  journal.clear();
  // Emptied so that the counts below cover only the totems fired from here on.
  world.Game->Log->Clear();
  // Effects are added to the starting 1: 1 + 0.5 = 1.5, then 1.5 + 0.5 = 2, where multiplying
  // would give 2.25. Each signal updates the walking speed of both workers at once, before the
  // next one is handled, and leaves their work speed alone.
  bus.Fire(TotemEffectStartedSignal{ETotemType::Speed, 0.5f});
  bus.Fire(TotemEffectStartedSignal{ETotemType::Speed, 0.5f});
  EXPECT_EQ(journal, (Journal{"Ann Move 1.5", "Bob Move 1.5", "Ann Move 2", "Bob Move 2"}));
  EXPECT_FLOAT_EQ(bars.TotemMultiplier(), 1) << "a speed totem leaves the bars alone";
  EXPECT_EQ(world.Game->Log->Count("Speed 0.5"), 2);

  journal.clear();
  // The interact factor is a sum of its own, 1 + 0.25 = 1.25, untouched by the speed total of 2.
  // It goes to the workers' work speed and to the bars.
  bus.Fire(TotemEffectStartedSignal{ETotemType::Interact, 0.25f});
  EXPECT_EQ(journal, (Journal{"Ann Work 1.25", "Bob Work 1.25"}));
  EXPECT_FLOAT_EQ(bars.TotemMultiplier(), 1.25f);
  EXPECT_EQ(world.Game->Log->Count("Interact 0.25"), 1);

  // A worker made after the totems gets both factors at once, walking first.
  journal.clear();
  workers.RegisterWorker(Put<BuildingTestWorker>(world, "Cid", journal));
  EXPECT_EQ(journal, (Journal{"Cid Move 2", "Cid Work 1.25"}));
}

// Raises a factor in one level, enters another in the same world and checks that nothing was
// carried over.
TEST(LevelWorldTotems, EveryLevelSceneStartsAtFactorOne) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  world.InLevel<DI::SignalBus>().Fire(TotemEffectStartedSignal{ETotemType::Interact, 1});
  // 1 + 1 = 2 proves that the first level's factor really changed; otherwise the checks for 1
  // below would prove nothing.
  EXPECT_FLOAT_EQ(world.InLevel<IInteractionBarManager>().TotemMultiplier(), 2);
  world.EnterGameplay(1);
  if (testing::Test::HasFatalFailure()) return;
  // Everything is resolved again after the second entry, because `InLevel` looks in the scope of
  // the level loaded now.
  auto& totems = world.InLevel<Game::Managers::TotemManager::TotemManager>();
  EXPECT_FLOAT_EQ(totems.GetTotemValue(ETotemType::Interact), 1);
  EXPECT_FLOAT_EQ(totems.GetTotemValue(ETotemType::Speed), 1);
  EXPECT_FLOAT_EQ(world.InLevel<IInteractionBarManager>().TotemMultiplier(), 1);
  Journal journal;
  // A new worker receives the current factors on joining, so a leftover interact factor would show
  // up as "Ann Work 2".
  world.InLevel<WorkerManager>().RegisterWorker(Put<BuildingTestWorker>(world, "Ann", journal));
  EXPECT_EQ(journal, (Journal{"Ann Move 1", "Ann Work 1"}));
}

}  // namespace
