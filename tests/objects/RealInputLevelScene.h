#pragma once
// The bare test level loaded through LevelLoading with its real level scope, its real workers and
// objects made from shipped templates, each by its own scope; the player's touches go through the
// headless back end and the touch input manager, at points the world camera shows.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "effects/FXOutlineManager/FXOutlineManager.h"
#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Input/InputProxy.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/rules/LevelWorld.h"
#include "workers/tasks/TaskManager.h"
#include "tests/rules/TestLevels.h"

namespace ObjectsSceneTest {

using Game::Effects::EOutlineType;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::StateController;
using Game::FX::FXOutlineManager;

inline RulesTest::LevelWorldOptions RealInputLevelOptions() {
  RulesTest::LevelWorldOptions options;
  options.FrameDelta = 0.05;
  return options;
}

struct RealInputLevelScene : ::testing::Test {
  RulesTest::LevelWorld world{RealInputLevelOptions()};

  void SetUp() override { world.EnterLevel(TestLevels::Bare); }

  Engine::Engine& Runtime() { return *world.Game->engine; }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = Runtime().GetWorld().FindByName(name);
    if (!object) throw std::logic_error("the bare level has no " + name);
    return *object;
  }
  Game::Managers::TaskManager::TaskManager& Tasks() { return world.InLevel<Game::Managers::TaskManager::TaskManager>(); }
  Game::Managers::ResourceManager::ResourceManager& Stock() {
    return world.InLevel<Game::Managers::ResourceManager::ResourceManager>();
  }
  int Wood() { return Stock().GetResourceCount(EResourceType::Wood); }

  // The shipped bush template as the packaged data holds it, worked at the cost of `balance`, with
  // an outline, and its state's collider handing its taps to the object through an input proxy.
  Engine::PrefabData Template(const std::string& balance) {
    const auto text = Runtime().PackagedData().ReadText("prefabs/objects/Bush.json");
    if (!text) throw std::logic_error("no bush template in the packaged data");
    nlohmann::json bush = nlohmann::json::parse(*text);
    auto& full = bush["root"]["children"][0];
    auto& components = full["components"];
    auto state = std::find_if(components.begin(), components.end(), [](const nlohmann::json& c) { return c["type"] == "BaseState"; });
    if (state == components.end()) throw std::logic_error("the bush's full look has no BaseState");
    auto& fields = (*state)["fields"];
    fields["BalanceSettings"] = balance;
    fields["OutlineSettings"] = {{"Position", {0, 0.2, 0}}, {"Size", 1}, {"Thickness", "Middle"}};
    return Engine::ParsePrefabData(bush, "prefabs/objects/Bush.json");
  }
  // An object of the template by `wayPoint`, and its state's collider sending taps to the object.
  StateController& Place(const Engine::PrefabData& prefab, const std::string& wayPoint, Engine::Vec3 offset) {
    auto& object = Runtime().Builder().Instantiate(prefab, &Object("Level"), Object(wayPoint).Position() + offset);
    auto* controller = object.Get<StateController>();
    if (!controller) throw std::logic_error("the template was not built");
    object.Find("Full")->Add<Game::Managers::InputManager::InputProxy>().Target = Engine::Handle<Engine::GameObject>(&object);
    return *controller;
  }
  // The play starts, and the shipped worker house, authored with one worker, stands on the level's
  // house: it makes its worker from the level's worker template and is its home.
  void HomeInWorkerHouse() {
    world.StartGameplay();
    PlaceWorkerHouse();
  }
  // The shipped worker house on the level's house, as HomeInWorkerHouse sets it down.
  void PlaceWorkerHouse() {
    const auto text = Runtime().PackagedData().ReadText("prefabs/objects/WorkerHouse.json");
    if (!text) throw std::logic_error("no worker house template in the packaged data");
    nlohmann::json house = nlohmann::json::parse(*text);
    for (auto& component : house["root"]["components"])
      if (component["type"] == "WorkerBuilding") {
        component["fields"]["StartState"] = 1;
        component["fields"]["GoalTag"] = "Shelter";  // no stage set by the level's building settings
      }
    const auto prefab = Engine::ParsePrefabData(house, "prefabs/objects/WorkerHouse.json");
    Runtime().Builder().Instantiate(prefab, &Object("Level"), Object("House").Position());
    world.Step();
  }
  // A touch down and up at the object's point as the world camera shows it.
  void Tap(const Engine::GameObject& object) {
    auto* camera = world.App<Game::Managers::CameraManager::CameraManager>().GetMainCamera().GetView();
    ASSERT_NE(camera, nullptr);
    const Engine::Vec2 at = camera->WorldToScreen(object.Position(), Runtime().Screen());
    world.Game->Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
    world.Step();
    world.Game->Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
    world.Step();
  }
  bool HasTask(StateController& object) { return !Tasks().CheckTaskNotDuplicated(object); }
  const FXOutlineManager::Outline* Outline(StateController& object) {
    return world.InLevel<FXOutlineManager>().Find(
        static_cast<const Game::Entities::Interactable::Interfaces::IOutlineProvider&>(object));
  }
  // A template of the packaged data, as JSON for a test to change before it is built.
  nlohmann::json TemplateJson(const std::string& path) {
    const auto text = Runtime().PackagedData().ReadText(path);
    if (!text) throw std::logic_error("no " + path + " in the packaged data");
    return nlohmann::json::parse(*text);
  }
  // An object of `prefab` under the level's root at `position`.
  Engine::GameObject& Spawn(const Engine::PrefabData& prefab, Engine::Vec3 position) {
    return Runtime().Builder().Instantiate(prefab, &Object("Level"), position);
  }
  // Where the world camera shows a world point on the screen.
  Engine::Vec2 ScreenPoint(Engine::Vec3 at) {
    auto* camera = world.App<Game::Managers::CameraManager::CameraManager>().GetMainCamera().GetView();
    if (!camera) throw std::logic_error("no world camera");
    return camera->WorldToScreen(at, Runtime().Screen());
  }
  // One event of the first finger at a screen point, in the next frame.
  void Touch(Engine::TouchPhase phase, Engine::Vec2 at) {
    world.Game->Backend->Next().Touches.push_back({0, phase, at, {}});
    world.Step();
  }
  // The first finger held still at a screen point for `frames` frames, reported every frame as a
  // device reports a finger that rests.
  void Hold(Engine::Vec2 at, int frames) {
    for (int i = 0; i < frames; ++i) Touch(Engine::TouchPhase::Stationary, at);
  }
};

}  // namespace ObjectsSceneTest
