// The dead-end watch as levels author it: the installer's one setting, the shipped level that binds
// it, and a small test scene that runs dry (its one order wants wood, which nothing on its map
// gives), played headless with and without the handler.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "objects/Interactable/StateController.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/rules/LevelWorld.h"
#include "workers/DeadlockManager/DeadlockManager.h"
#include "workers/DeadlockManager/DeadlockManagerInstaller.h"
#include "workers/DeadlockManager/Handlers/DeadlockHandler.h"
#include "tests/rules/TestLevels.h"

namespace DeadlockTest {
namespace {

using Game::Entities::Enums::EResourceType;
using Game::Managers::DeadlockManager::DeadlockManager;
using Game::Managers::DeadlockManager::DeadlockManagerInstaller;
using Game::Managers::DeadlockManager::Handlers::DeadlockHandler;

constexpr const char* DeadEndLine = "Deadlock founded, can't provide resource Wood for target Farm";
constexpr const char* PushLine = "Deadlock founded, pushing resources.";

TEST(DeadlockManagerInstaller, TheHandlerIsOffUnlessAuthoredTrueAndAnythingButABooleanIsRefusedByName) {
  struct Row {
    const char* Settings;
    bool Enabled;
  };
  for (const Row& row : std::vector<Row>{{"{}", false},
                                         {R"({"EnableDeadlockHandler": true})", true},
                                         {R"({"EnableDeadlockHandler": false})", false},
                                         {R"({"EnableDeadlockHandler": null})", false}}) {
    SCOPED_TRACE(row.Settings);
    const auto json = nlohmann::json::parse(row.Settings);
    Engine::FieldReader fields(json, "installer DeadlockManagerInstaller", nullptr, nullptr);
    EXPECT_EQ(DeadlockManagerInstaller::ReadSettings(fields).EnableDeadlockHandler, row.Enabled);
  }
  const auto bad = nlohmann::json::parse(R"({"EnableDeadlockHandler": "yes"})");
  Engine::FieldReader fields(bad, "installer DeadlockManagerInstaller", nullptr, nullptr);
  try {
    DeadlockManagerInstaller::ReadSettings(fields);
    ADD_FAILURE() << "a text was taken for a switch";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("installer DeadlockManagerInstaller field \"EnableDeadlockHandler\""),
              std::string::npos)
        << error.what();
  }
}

TEST(DeadlockManagerInstaller, TheShippedLevelWatchesForDeadEndsFromItsStartWithoutTheHandler) {
  RulesTest::LevelWorld world;
  world.EnterGameplay(3);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(world.Level().HasLocalBinding<DeadlockManager>());
  EXPECT_FALSE(world.Level().HasBinding<DeadlockHandler>());
  // Play started: the level's tick list runs the check at the first firing of its second.
  auto& manager = world.InLevel<DeadlockManager>();
  EXPECT_TRUE(manager.IsNeedToCheck());
  world.Step(40);
  EXPECT_FALSE(manager.IsNeedToCheck());
}

// The dry scene as authored, or changed by `edit`, loaded beside the bare test level while that
// waits for its play: the game around it is the real one (its state, its level settings, its
// analytics), its own scope holds the level's services, and its worker house starts the play as the
// scene has no briefing.
class DryScene {
 public:
  explicit DryScene(const std::function<void(nlohmann::json&)>& edit = {}) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/workers/data/deadlock_dry.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json scene = nlohmann::json::parse(text.str());
    if (edit) edit(scene);
    RulesTest::LevelWorldOptions options;
    options.Files = {{"scenes/deadlock_dry.json", scene.dump()}};
    world = std::make_unique<RulesTest::LevelWorld>(options);
    if (testing::Test::HasFailure()) return;
    world->EnterLevel(TestLevels::Bare);
    if (testing::Test::HasFatalFailure()) return;
    world->Game->Windows().Hide<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>();
    world->Game->Windows().Hide<Game::UI::Windows::BriefingWindow::BriefingWindow>();
    world->Game->Log->Clear();
    auto load = world->Game->engine->Scenes().LoadSceneAsync("deadlock_dry", Engine::LoadSceneMode::Additive);
    world->Step();
    if (!load || !load->IsDone() || load->HasError())
      ADD_FAILURE() << "the dry scene did not load: " << (load ? load->Error() : std::string("no operation"));
    if (!world->Game->RunUntil([&] { return world->State() == Game::Managers::GameManager::GameState::Gameplay; }))
      ADD_FAILURE() << "the play did not start";
  }

  void Seconds(double seconds) { world->Step(static_cast<int>(seconds * 30)); }
  int Count(const char* line) { return world->Game->Log->Count(line); }
  std::vector<std::string> Problems() {
    std::vector<std::string> problems;
    for (const auto& entry : world->Game->Log->Entries())
      if (entry.Level != Engine::LogLevel::Info) problems.push_back(entry.Text);
    return problems;
  }
  // The scene's own scope.
  DI::Container& Scope() {
    auto* root = world->Game->engine->GetWorld().FindByName("Cottage");
    auto* container = root ? world->Game->contexts->ContainerFor(*root) : nullptr;
    if (!container) throw std::logic_error("the dry scene has no scope");
    return *container;
  }
  Game::Managers::ResourceManager::ResourceManager& Stock() {
    return Scope().Resolve<Game::Managers::ResourceManager::ResourceManager>();
  }
  Game::Entities::Interactable::StateController& Farm() {
    auto* farm = world->Game->engine->GetWorld().FindByName("Farm");
    if (!farm || !farm->Get<Game::Entities::Interactable::StateController>())
      throw std::logic_error("the scene has no farm");
    return *farm->Get<Game::Entities::Interactable::StateController>();
  }

  std::unique_ptr<RulesTest::LevelWorld> world;
};

void EnableHandler(nlohmann::json& scene) {
  for (auto& installer : scene["context"]["installers"])
    if (installer == "DeadlockManagerInstaller")
      installer = {{"type", "DeadlockManagerInstaller"}, {"settings", {{"EnableDeadlockHandler", true}}}};
}

TEST(DeadlockManager, ALevelSceneThatRunsDryReportsItsDeadEndOnceAndStaysStuck) {
  DryScene dry;
  if (testing::Test::HasFatalFailure()) return;
  dry.Seconds(6);
  EXPECT_EQ(dry.Count(DeadEndLine), 1);
  EXPECT_EQ(dry.Count(PushLine), 0);
  EXPECT_EQ(dry.Stock().GetResourceCount(EResourceType::Wood), 0);
  EXPECT_EQ(dry.Farm().GetCurrentStateIndex(), 0) << "nobody could build it";
  EXPECT_TRUE(dry.Problems().empty()) << ::testing::PrintToString(dry.Problems());
}

TEST(DeadlockHandler, WithTheHandlerTheDryLevelSceneIsToppedUpAndPlayGoesOn) {
  DryScene dry(EnableHandler);
  if (testing::Test::HasFatalFailure()) return;
  dry.Seconds(1.5);
  ASSERT_EQ(dry.Count(DeadEndLine), 1);
  EXPECT_EQ(dry.Count(PushLine), 1);
  const int food = dry.Stock().GetResourceCount(EResourceType::Food);
  // The house orders the farm every second: the wood goes into the order, the worker works the
  // farm and carries its food home.
  for (int second = 0; second < 20 && dry.Stock().GetResourceCount(EResourceType::Food) == food; ++second)
    dry.Seconds(1);
  EXPECT_EQ(dry.Stock().GetResourceCount(EResourceType::Food), food + 2);
  // Each time the wood has gone into the farm again, the watch finds the same dead end and the
  // handler tops the stock up again.
  EXPECT_EQ(dry.Count(DeadEndLine), dry.Count(PushLine));
  EXPECT_TRUE(dry.Problems().empty()) << ::testing::PrintToString(dry.Problems());
}

TEST(DeadlockManager, ALevelSceneWithAHeldDownButtonReportsNoDeadEnd) {
  DryScene dry([](nlohmann::json& scene) {
    scene["objects"].push_back(nlohmann::json::parse(R"({
      "name": "Lever", "position": [-1, 2, -98], "context": {"installers": ["ClampedButtonInstaller"]},
      "components": [{"type": "ClampedButtonController", "fields": {"StartState": 0, "Layer": "Layer5"}}],
      "children": [{"name": "Up", "components": [{"type": "BaseState", "fields": {"Interactable": false}}]},
                   {"name": "Down", "components": [{"type": "BaseState", "fields": {"Interactable": false}}]}]})"));
  });
  if (testing::Test::HasFatalFailure()) return;
  dry.Seconds(4);
  EXPECT_EQ(dry.Count(DeadEndLine), 0);
  EXPECT_TRUE(dry.Problems().empty()) << ::testing::PrintToString(dry.Problems());
}

}  // namespace
}  // namespace DeadlockTest
