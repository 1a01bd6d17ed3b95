// A scripted play through the real game states with the real analytics services: what each
// service's file in the data folder holds after levels are started, won, lost and left.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kernel/ContractDefaults.h"
#include "kernel/GameManager/EGameDifficulty.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interfaces/IResourceConsumer.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/AllGoalsCompletedSignal.h"
#include "rules/LevelEnd/AllGoalsCompletedHandler.h"
#include "rules/LevelEnd/ExitBuildingLookup.h"
#include "rules/LevelEnd/LevelEndBindings.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "tests/frame/InteractableTargetStub.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/rules/LevelEndFakes.h"
#include "tests/rules/LevelWorld.h"
#include "windows/FailWindow/FailWindow.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Enums::EWorkerType;
using GameState = RulesTest::LevelWorld::GameState;
using Json = nlohmann::ordered_json;

// An object that consumes wood, as a level's house would.
struct WoodConsumer final : KernelTest::InteractableDefaults<>,
                            KernelTest::TaskTargetDefaults<>,
                            Game::Interfaces::IResourceConsumer {
  explicit WoodConsumer(Engine::GameObject& object) : Object(object) {}
  Engine::GameObject& GetSceneObject() override { return Object; }
  EWorkerType GetWorkerType() const override { return EWorkerType::Villager; }
  std::vector<ResourceStack> GetRequireResourceStack() override { return {Wood(5)}; }
  std::vector<ResourceStack> GetConsumedResources() override { return {Wood(5)}; }
  std::vector<ResourceStack> GetAllConsumedResources() override { return {Wood(10)}; }
  static ResourceStack Wood(int count) {
    ResourceStack stack;
    stack.ResourceType = EResourceType::Wood;
    stack.ResourceCount = count;
    return stack;
  }
  Engine::GameObject& Object;
};

// The packaged game with its level ends and fake neighbours (effects, flying goals, workers,
// puzzle records), quarter-second frames.
struct AnalyticsPlay {
  AnalyticsPlay() : world(Options()) {
    if (testing::Test::HasFatalFailure()) return;
    world.Profile().SetGameDifficulty(Game::Managers::GameManager::EGameDifficulty::Hard);
  }
  static RulesTest::LevelWorldOptions Options() {
    RulesTest::LevelWorldOptions options;
    options.FrameDelta = 0.25;
    return options;
  }
  void Play(int level) {
    world.EnterGameplay(level);
    if (testing::Test::HasFatalFailure()) return;
    DI::Container& scope = world.Level();
    auto* finish = world.Game->engine->GetWorld().FindByTag("Finish");
    if (!scope.HasLocalBinding<Game::Managers::LevelEnd::AllGoalsCompletedHandler>()) {
      auto effect = std::make_shared<Engine::PrefabData>();
      effect->Name = effect->Root.Name = "WinEffect";
      Game::Managers::LevelEnd::BindGoalLevelEnd(scope, finish, effect);
      scope.Initialize();
    }
    scope.Rebind<Game::FX::IFXPlayer>().FromInstance(effects);
    scope.Rebind<Game::FX::IFXFlyingGoalManager>().FromInstance(flying);
    scope.Rebind<Game::Managers::WorkerManager::IWorkerManager>().FromInstance(workers);
    scope.Rebind<Game::Managers::PuzzleManager::IPuzzleManager>().FromInstance(puzzles);
    scope.Rebind<Game::Managers::LevelEnd::ExitBuildingLookup>().FromValue(
        Game::Managers::LevelEnd::ExitBuildingLookup{[](EWorkerType) { return nullptr; }});
  }
  void Background(bool paused) {
    world.Game->Backend->QueueApplicationPause(paused);
    world.Step();
  }
  std::vector<Json> File(const std::string& name) {
    std::istringstream in(TempFolder::ReadAll(world.Game->persistentFolder.Path() / ("analytics/" + name)));
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  Game::Analytics::IGameAnalyticsGroup& Analytics() { return world.App<Game::Analytics::IGameAnalyticsGroup>(); }

  RulesTest::LevelWorld world;
  RulesTest::FakeFXPlayer effects;
  RulesTest::FakeFlyingGoals flying;
  RulesTest::FakeWorkerManager workers;
  RulesTest::FakePuzzleManager puzzles;
};

Json Event(const char* name, Json parameters = nullptr) { return Json{{"event", name}, {"parameters", parameters}}; }

TEST(AnalyticsPlayThrough, StartsWinsLossesQuitsARateAndTheChestScreenReachEachServiceInOrder) {
  AnalyticsPlay play;
  if (testing::Test::HasFatalFailure()) return;

  // Level 1 is started and won at once.
  play.Play(0);
  if (testing::Test::HasFatalFailure()) return;
  play.world.Bus().Fire(Game::Managers::GoalManager::Signals::AllGoalsCompletedSignal{});
  ASSERT_TRUE(play.world.Game->RunUntil([&] { return play.world.State() == GameState::Victory; }, 200));
  play.world.Step(4);

  // Level 2 is lost on time after half the wood of a consumer went into a task.
  play.Play(1);
  if (testing::Test::HasFatalFailure()) return;
  auto& levelBus = play.world.InLevel<DI::SignalBus>();
  WoodConsumer house(play.world.Game->engine->GetWorld().Create("WoodHouse"));
  levelBus.Fire(Game::Entities::Interactable::Signals::InteractableCreatedSignal{&house});
  auto task = std::make_shared<Game::Managers::TaskManager::Task>(house, std::vector{WoodConsumer::Wood(5)}, 0, false,
                                                                  Game::Managers::TaskManager::ETaskType::Sync);
  levelBus.Fire(Game::Managers::TaskManager::Signals::TaskCreatedSignal{task});
  play.world.InLevel<Game::Managers::TimeManager::TimeManager>().SetTimeToZero();
  ASSERT_TRUE(play.world.Game->RunUntil([&] { return play.world.State() == GameState::GameOver; }, 200));
  play.world.Game->Windows().GetWindow<Game::UI::Windows::FailWindow::FailWindow>().OnMapClick();
  ASSERT_EQ(play.world.State(), GameState::Map);

  // Level 2 again: sent to the background during the play, back, then left for the menu.
  play.Play(1);
  if (testing::Test::HasFatalFailure()) return;
  play.Background(true);
  play.Background(false);
  play.world.Game->Manager().ChangeState(GameState::Menu);
  play.world.Step(4);

  // On the menu: a rate and the star chest's screen; then the background once more.
  play.Analytics().Rate(5);
  play.Analytics().ScreenVisit(Game::Analytics::EScreenType::ChestStar);
  play.Analytics().ScreenSpentTime(Game::Analytics::EScreenType::ChestStar, 12);
  play.Background(true);

  const auto engine = play.File("engine.jsonl");
  ASSERT_EQ(engine.size(), 9u);
  EXPECT_EQ(engine[0], Event("level_start", {{"level_number", 1}}));
  // The first levels report 9999 for the two time figures besides the rest time.
  const Json& won = engine[1];
  EXPECT_EQ(won["event"], "level_won");
  std::vector<std::string> keys;
  for (const auto& [key, value] : won["parameters"].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "star", "time_left", "time_left_with_reward",
                                            "time_to_lose_star"}));
  EXPECT_EQ(won["parameters"]["level_number"], 1);
  EXPECT_EQ(won["parameters"]["star"], 3);
  EXPECT_GT(won["parameters"]["time_left"].get<int>(), 150);
  EXPECT_EQ(won["parameters"]["time_left_with_reward"], 9999);
  EXPECT_EQ(won["parameters"]["time_to_lose_star"], 9999);
  EXPECT_EQ(engine[2], Event("level_start", {{"level_number", 2}}));
  // Five units of all that the level's consumers (the farm's site, the stall's trades, the house's
  // upgrades and the test's house) ask for went into a task: about a tenth of the 70 %.
  EXPECT_EQ(engine[3], Event("level_losed", {{"level_number", 2}, {"closeness", 7}}));
  EXPECT_EQ(engine[4], Event("level_start", {{"level_number", 2}}));
  // A new load of the level counts from zero again.
  EXPECT_EQ(engine[5], Event("level_quit", {{"level_number", 2}, {"closeness", 0}, {"reason", 1}}));
  EXPECT_EQ(engine[6], Event("level_quit", {{"level_number", 2}, {"closeness", 0}, {"reason", 0}}));
  EXPECT_EQ(engine[7], Event("window_chest_star_visit"));
  EXPECT_EQ(engine[8], Event("window_chest_star_quit", {{"spent_time", 12}}));

  // The social kit: its start, the same events but for the won level (only 15 and 30 count), and
  // its own rate.
  std::vector<Json> social = {Json{{"call", "init"}}, Json{{"call", "activate_app"}}};
  for (size_t i : {0u, 2u, 3u, 4u, 5u, 6u}) social.push_back(engine[i]);
  social.push_back(Event("Rate: 5"));
  social.push_back(engine[7]);
  social.push_back(engine[8]);
  EXPECT_EQ(play.File("social.jsonl"), social);

  EXPECT_EQ(play.File("attribution.jsonl"),
            (std::vector<Json>{Json{{"call", "track_event"},
                                    {"token", "d4m9xe"},
                                    {"callback_parameters", {{"stars", "5"}}},
                                    {"revenue", nullptr},
                                    {"currency", nullptr}}}));

  std::vector<Json> product = engine;
  product[3] = Event("level_losed", {{"level_number", 2}});
  EXPECT_EQ(play.File("product.jsonl"), product);
}

}  // namespace
