// Level 4 at night: the night scene's light system installed into the level's scope from the night
// scene's own record, and the night scene's lantern set down where the test wants light. An object
// the lights do not reach is not available, shows no outline and takes no order; a light that
// reaches it brings all three back at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "kernel/Interactable/IInteractableTarget.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "tests/objects/RealInputLevelScene.h"

namespace ObjectsSceneTest {
namespace {

struct RealInputLightHandler : RealInputLevelScene {
  nlohmann::json NightScene() { return TemplateJson("scenes/night.json"); }

  // The night falls on the level: the light system as the night scene installs it, in the level's
  // scope, before the level's objects are made.
  void FallNight() {
    const nlohmann::json night = NightScene();
    nlohmann::json installers = nlohmann::json::array();
    for (const auto& entry : night["context"]["installers"])
      if (entry.is_object() && entry.value("type", "") == "LightSystemInstaller") installers.push_back(entry);
    ASSERT_EQ(installers.size(), 1u) << "the night scene installs its light system";
    Engine::GameObject& level = Object("Level");
    Context::InstallContext context{Runtime(), *world.Game->contexts, world.Level(), {&level}, nullptr, false,
                                    level.Scene()};
    world.Game->contexts->RunInstallers(installers, context);
  }
  // The night scene's lantern, lighting `radius` around `at`.
  void Light(Engine::Vec3 at, float radius) {
    const nlohmann::json night = NightScene();
    for (auto lantern : night["objects"]) {
      if (lantern.value("name", "") != "Lantern") continue;
      for (auto& component : lantern["components"])
        if (component["type"] == "VisionComponent") component["fields"]["Radius"] = radius;
      lantern.erase("position");
      Spawn(Engine::ParsePrefabData({{"root", lantern}}, "scenes/night.json"), at);
      world.Step();
      return;
    }
    throw std::logic_error("the night scene has no lantern");
  }
  Game::Entities::Interactable::IInteractableTarget& Target(StateController& object) { return object; }
};

TEST_F(RealInputLightHandler, AnObjectOutOfTheLightIsNotAvailableShowsNoOutlineAndTakesNoTapUntilALightReachesIt) {
  if (HasFatalFailure()) return;
  FallNight();
  if (HasFatalFailure()) return;
  Light(Object("House").Position(), 1.5f);  // by the workers' house, far from both
  const auto paid = Template("buildings.farm");
  auto& berries = Place(paid, "WayPoint_Bush_1", {0.1f, -0.6f, 0});
  auto& brambles = Place(paid, "WayPoint_Bush_2", {0.6f, 0.3f, 0});
  Light(brambles.GetGameObject().Position(), 1);
  HomeInWorkerHouse();
  Stock().Push({{12, EResourceType::Wood}});
  world.Step();

  // The first light read on entering play finds the berries in the dark.
  EXPECT_FALSE(Target(berries).IsLightAvailable());
  EXPECT_FALSE(Target(berries).IsAvailable()) << "reachable and paid for, but dark";
  EXPECT_EQ(Outline(berries), nullptr);
  EXPECT_TRUE(Target(brambles).IsAvailable());
  ASSERT_NE(Outline(brambles), nullptr);
  EXPECT_EQ(Outline(brambles)->Type, EOutlineType::Green);

  const int wood = Wood();
  Tap(berries.GetGameObject());
  EXPECT_FALSE(HasTask(berries)) << "no order in the dark";
  EXPECT_EQ(Wood(), wood);
  Tap(brambles.GetGameObject());
  EXPECT_TRUE(HasTask(brambles)) << "the lit neighbour takes its order";

  // A light that reaches the berries brings them back at once.
  Light(berries.GetGameObject().Position(), 1);
  EXPECT_TRUE(Target(berries).IsLightAvailable());
  EXPECT_TRUE(Target(berries).IsAvailable());
  ASSERT_NE(Outline(berries), nullptr);
  EXPECT_EQ(Outline(berries)->Type, EOutlineType::Green);
  Tap(berries.GetGameObject());
  EXPECT_TRUE(HasTask(berries));
}

// As a night level starts: its lights, its objects and the workers' house are all there before the
// play begins, so the way to the object opens on entering play, before its first light read.
TEST_F(RealInputLightHandler, AnObjectThatIsDarkWhenThePlayStartsShowsNoOutlineThoughItsWayOpensFirst) {
  if (HasFatalFailure()) return;
  FallNight();
  if (HasFatalFailure()) return;
  Light(Object("House").Position(), 1.5f);
  auto& berries = Place(Template("buildings.farm"), "WayPoint_Bush_1", {0.1f, -0.6f, 0});
  PlaceWorkerHouse();
  Stock().Push({{12, EResourceType::Wood}});
  world.StartGameplay();
  world.Step();

  EXPECT_TRUE(Target(berries).IsPathAvailable());
  EXPECT_FALSE(Target(berries).IsLightAvailable());
  EXPECT_EQ(Outline(berries), nullptr) << "dark from the first frame of play";
  Light(berries.GetGameObject().Position(), 1);
  ASSERT_NE(Outline(berries), nullptr);
  EXPECT_EQ(Outline(berries)->Type, EOutlineType::Green);
}

}  // namespace
}  // namespace ObjectsSceneTest
