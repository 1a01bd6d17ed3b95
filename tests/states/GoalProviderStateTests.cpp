// The goal announcer on objects built in level 2, whose goals wait for the event "Rock".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "kernel/GoalManager/IGoal.h"
#include "kernel/Producers/IEnvironmentEffect.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/GoalManager/Signals/GoalEventSignal.h"
#include "tests/rules/LevelWorld.h"
#include "tests/rules/TestLevels.h"

namespace ProducersTest {
namespace {

using Journal = std::vector<std::string>;

// Builds an announcer from inline JSON in a live level and checks when it fires its goal event and
// starts its effects. The effect component and a bus subscription write into one journal, so a
// single comparison covers both what happened and in which order. SetUp registers the component
// type before an announcer is built, points it at the journal and stops real time, which the tests
// then move by hand past the pause.
class TestEffect final : public Engine::Component, public Game::Entities::Interactable::Interfaces::IEnvironmentEffect {
 public:
  // Static because the engine makes the components from their type name, leaving the test no
  // instance to hand the journal to.
  static inline Journal* Notes = nullptr;
  void EffectStart(Engine::Vec3 position) override {
    if (Notes) Notes->push_back(GetGameObject().Name() + " starts at " + std::to_string(static_cast<int>(position.x)));
  }
};

// The refs 71 and 72 match the ids of two children, and Plain carries no effect, so it must add no
// note. The tag is pasted in unescaped and has to be valid inside a JSON string.
std::string AnnouncerTemplate(const char* tag) {
  return std::string(R"({"root": {
    "name": "Announcer",
    "context": {"installers": ["InteractableInstaller"]},
    "components": [{"type": "StateController", "fields": {"GoalTag": ")") + tag + R"("}}],
    "children": [
      {"name": "Announcing", "components": [{"type": "GoalProviderState", "fields": {
        "Interactable": false, "FXSettings": {"PauseEffect": 2}, "Environments": [{"ref": 71}, {"ref": 72}]}}]},
      {"name": "Wave", "id": 71, "components": [{"type": "TestEffect"}]},
      {"name": "Plain", "id": 72}
    ]
  }})";
}

struct GoalProviderStateInLevel : ::testing::Test {
  RulesTest::LevelWorld world;
  Journal notes;
  std::vector<DI::Subscription> subscriptions;

  void SetUp() override {
    auto& engine = *world.Game->engine;
    engine.Registry().Register<TestEffect>("TestEffect");
    TestEffect::Notes = &notes;
    world.EnterGameplay(TestLevels::RockEvent);  // the bare test level with the Rock event goal
    if (HasFatalFailure()) return;
    // Real time stands still unless the test moves it.
    world.Game->Clock->SetRealTimePerFrame(0);
    subscriptions.push_back(world.InLevel<DI::SignalBus>().Subscribe<Game::Managers::GoalManager::Signals::GoalEventSignal>(
        [this](const auto& s) { notes.push_back("goal event " + s.String); }));
  }
  // The journal is destroyed before the world, which is declared first, so the pointer must not
  // outlive the test.
  void TearDown() override { TestEffect::Notes = nullptr; }
  void Build(const char* tag) {
    auto& engine = *world.Game->engine;
    const auto prefab = Engine::ParsePrefabData(nlohmann::json::parse(AnnouncerTemplate(tag)), "tests/states/announcer");
    engine.Builder().Instantiate(prefab, engine.GetWorld().FindByName("Level"), Engine::Vec3{4, 0, 0});
  }
  std::size_t OpenGoals() { return world.InLevel<Game::Managers::GoalManager::GoalManager>().GetCurrentGoals().size(); }
};

TEST_F(GoalProviderStateInLevel, AfterItsPauseOfRealTimeItReachesTheLevelsEventGoalAndStartsItsEffects) {
  ASSERT_EQ(OpenGoals(), 2u);
  Build("Rock");
  world.Step(200);  // ten seconds of frames, no real time
  EXPECT_TRUE(notes.empty());
  world.Game->Clock->AddRealTime(1.9);
  world.Step();
  EXPECT_TRUE(notes.empty());
  // 1.9 seconds fall short of the pause of 2; this brings the total to 2.1.
  world.Game->Clock->AddRealTime(0.2);
  world.Step();
  EXPECT_EQ(notes, (Journal{"goal event Rock", "Wave starts at 4"}));
  EXPECT_EQ(OpenGoals(), 1u) << "the event goal is met";
}

TEST_F(GoalProviderStateInLevel, AnEmptyTagFiresNothingButStillStartsTheEffects) {
  Build("");
  world.Game->Clock->AddRealTime(2.1);
  world.Step();
  EXPECT_EQ(notes, (Journal{"Wave starts at 4"}));
  // Both goals stay open, since no event was sent to meet one.
  EXPECT_EQ(OpenGoals(), 2u);
}

}  // namespace
}  // namespace ProducersTest
