// Level 4 with a seeded random in its scope and the level's clock: a bush that waits, available and
// untouched, glints when its highlight time has run out (its wait stands still behind the pause
// window), the gamepad target's flash takes over a glint, and the farm lit by the quick-recovery
// mark flashes. Every value is read back from the
// renderer's overrides, which is what the window draws.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>

#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "states/BaseState/BaseState.h"
#include "tests/objects/RealInputLevelScene.h"
#include "windows/PauseWindow/PauseWindow.h"

namespace ObjectsSceneTest {
namespace {

using Game::Entities::Interactable::MaterialAnimator;

constexpr float TimeMin = 2;
constexpr float TimeMax = 4;
constexpr float Frame = 0.05f;

nlohmann::json& ComponentOf(nlohmann::json& object, const std::string& type) {
  for (auto& component : object["components"])
    if (component["type"] == type) return component;
  throw std::logic_error("no " + type + " on " + object.value("name", std::string("?")));
}

struct RealInputMaterialAnimator : RealInputLevelScene {
  Engine::SeededRandom random{7};

  void SetUp() override {
    RealInputLevelScene::SetUp();
    if (HasFatalFailure()) return;
    world.Level().Bind<Engine::IRandom>().FromInstance(random);
  }
  // The bush template drawn with the interactable shader, hinting at itself every two to four
  // seconds while it waits.
  Engine::PrefabData HintingBush() {
    nlohmann::json bush = TemplateJson("prefabs/objects/Bush.json");
    nlohmann::json& full = bush["root"]["children"][0];
    bool drawn = false;
    for (auto& component : full["components"]) drawn = drawn || component["type"] == "SpriteRenderer";
    if (!drawn)
      full["components"].push_back({{"type", "SpriteRenderer"},
                                    {"fields",
                                     {{"material", "Sprites/Interactable"},
                                      {"sprite", {{"atlas", "Objects"}, {"name", "Bush"}}}}}});
    ComponentOf(full, "BaseState")["fields"]["HighlightSettings"] = {
        {"Enabled", true}, {"TimeMin", TimeMin}, {"TimeMax", TimeMax}};
    return Engine::ParsePrefabData(bush, "prefabs/objects/Bush.json");
  }
  static float Read(Render::RendererComponent& renderer, const char* parameter) {
    Render::PropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetFloat(Render::PropertyToId(parameter));
  }
  MaterialAnimator& Animator(Engine::GameObject& object) {
    return world.Game->contexts->ContainerFor(object)->Resolve<MaterialAnimator>();
  }
  // Steps until `done` holds; the seconds that took (frame time).
  float SecondsUntil(const std::function<bool()>& done, float limit) {
    float seconds = 0;
    while (!done() && seconds < limit) {
      world.Step();
      seconds += Frame;
    }
    return seconds;
  }
};

TEST_F(RealInputMaterialAnimator, AWaitingBushGlintsOnceItsTimeRanOutAndTheTargetFlashTakesOverAGlint) {
  if (HasFatalFailure()) return;
  auto& bush = Spawn(HintingBush(), Object("WayPoint_Bush_1").Position() + Engine::Vec3{0.1f, -0.6f, 0});
  HomeInWorkerHouse();  // the way home opens: the bush is available and starts counting
  auto* controller = bush.Get<StateController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(static_cast<Game::Entities::Interactable::IInteractableTarget&>(*controller).IsAvailable());
  auto& renderer = *bush.Find("Full")->Get<Render::SpriteRenderer>();
  auto visibility = [&] { return Read(renderer, MaterialAnimator::HighlightVisibility); };

  const float waited = SecondsUntil([&] { return visibility() > 0; }, 10);
  EXPECT_GE(waited, TimeMin - 2 * Frame);
  EXPECT_LE(waited, TimeMax + 2 * Frame) << "a glint within the authored wait";
  EXPECT_EQ(Animator(bush).Calls().back(), "PunchHighlight") << "the goal highlight's glint";

  // Half a second in the glint is at its brightest and on its way across.
  world.Step(9);
  EXPECT_GT(visibility(), 0.9f);
  const float u = Read(renderer, MaterialAnimator::HighlightU);
  EXPECT_LT(u, 0);
  EXPECT_GT(u, -0.2f);
  world.Step(11);
  EXPECT_FLOAT_EQ(visibility(), 0) << "one second and it is over";
  EXPECT_FLOAT_EQ(Read(renderer, MaterialAnimator::HighlightU), -0.2f);
  EXPECT_FLOAT_EQ(Read(renderer, MaterialAnimator::HighlightV), -0.5f);

  // The next glint, half way through, gives way to the gamepad target's flash.
  SecondsUntil([&] { return visibility() > 0; }, TimeMax + 1);
  world.Step(10);
  ASSERT_GT(visibility(), 0.5f);
  auto* state = dynamic_cast<Game::Entities::Interactable::States::BaseState*>(controller->GetCurrentState());
  ASSERT_NE(state, nullptr);
  state->StartFlashig();
  EXPECT_FLOAT_EQ(visibility(), 0) << "the glint is ended, not left to run";
  world.Step(10);
  const float flash = Read(renderer, MaterialAnimator::Flash);
  EXPECT_GT(flash, 0.3f) << "half a second of the flash";
  EXPECT_LE(flash, MaterialAnimator::FlashStrength);
  world.Step(30);  // past where the glint would have ended
  float highest = 0;
  for (int i = 0; i < 20; ++i, world.Step()) highest = std::max(highest, Read(renderer, MaterialAnimator::Flash));
  EXPECT_GT(highest, 0.3f) << "the flash still runs";
  state->StopFlashig();
  world.Step(5);
  EXPECT_FLOAT_EQ(Read(renderer, MaterialAnimator::Flash), 0);
}

TEST_F(RealInputMaterialAnimator, TheFarmLitByTheQuickRecoveryMarkFlashesUntilTheMarkIsTakenOff) {
  if (HasFatalFailure()) return;
  const Engine::Vec3 at = Object("WayPoint_Bush_2").Position() + Engine::Vec3{0.6f, 0.3f, 0};
  Spawn(Engine::ParsePrefabData(TemplateJson("prefabs/FarmFoundation.json"), "prefabs/FarmFoundation.json"), at);
  nlohmann::json farm = TemplateJson("prefabs/objects/Farm.json");
  ComponentOf(farm["root"], "ProducingBuildingStateController")["fields"]["StartState"] = 1;
  auto& object = Spawn(Engine::ParsePrefabData(farm, "prefabs/objects/Farm.json"), at);
  HomeInWorkerHouse();
  auto& controller = *object.Get<StateController>();
  auto& renderer = *object.Find("Producing")->Get<Render::SpriteRenderer>();
  auto flash = [&] { return Read(renderer, MaterialAnimator::Flash); };

  // As the quick-recovery bonus marks its targets.
  ASSERT_TRUE(controller.TrySetSpeedMultiplier(1));
  controller.StartLightRestorable();
  EXPECT_TRUE(controller.IsLightRestorable());
  EXPECT_FLOAT_EQ(flash(), 0);
  world.Step(10);
  EXPECT_NEAR(flash(), MaterialAnimator::FlashStrength, 0.01f) << "up in half a second";
  world.Step(10);
  EXPECT_NEAR(flash(), 0, 0.01f) << "down in the next half";
  world.Step(10);
  EXPECT_NEAR(flash(), MaterialAnimator::FlashStrength, 0.01f) << "and again";

  controller.StopLightRestorable();
  EXPECT_FLOAT_EQ(flash(), 0);
  world.Step(10);
  EXPECT_FLOAT_EQ(flash(), 0) << "it stays off";
  EXPECT_TRUE(Animator(object).SequencesFlashing().empty());
}

TEST_F(RealInputMaterialAnimator, TheWaitStandsStillWhileThePauseWindowIsOpen) {
  if (HasFatalFailure()) return;
  auto& bush = Spawn(HintingBush(), Object("WayPoint_Bush_1").Position() + Engine::Vec3{0.1f, -0.6f, 0});
  HomeInWorkerHouse();
  auto& renderer = *bush.Find("Full")->Get<Render::SpriteRenderer>();
  auto visibility = [&] { return Read(renderer, MaterialAnimator::HighlightVisibility); };
  world.Step(20);
  world.Game->Windows().Show<Game::UI::Windows::PauseWindow::PauseWindow>();
  ASSERT_TRUE(world.Game->Pause().IsPaused());
  EXPECT_GE(SecondsUntil([&] { return visibility() > 0; }, TimeMax + 1), TimeMax + 1) << "no glint while paused";
  world.Game->Windows().Hide<Game::UI::Windows::PauseWindow::PauseWindow>();
  const float waited = SecondsUntil([&] { return visibility() > 0; }, TimeMax + 1);
  EXPECT_LE(waited, TimeMax - 1 + 2 * Frame) << "the wait goes on from where it stood";
}

}  // namespace
}  // namespace ObjectsSceneTest
