#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Workers/IAIFacade.h"
#include "platform/animation/Animator.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneData.h"
#include "tests/workers/WorkerLevelWorld.h"
#include "workers/tasks/WorkerFactory.h"
#include "workers/worker/WorkerView.h"

// Level 0 in play with workers of the kinds made from their shipped templates (or from a test's own
// template) by the level's worker factory; a small house stands in for the buildings.
namespace KindsTest {

using Game::Entities::Enums::EWorkerState;
using Game::Entities::Enums::EWorkerType;
using Game::Entities::Workers::EAIAnimationState;
using Game::Entities::Workers::eDirection;
using Game::Entities::Workers::WorkerFacade;
using Game::Entities::Workers::WorkerView;
using TasksTest::Journal;
using WorkerLevelTest::FakeHouse;

// Random draws a test chooses: each RangeFloat answers the next value (then the last again) and
// notes the bounds it was asked for.
class ScriptedRandom final : public Engine::IRandom {
 public:
  std::vector<float> Values;
  std::vector<std::pair<float, float>> Asked;

  int Next(int) override { return 0; }
  int Range(int minInclusive, int) override { return minInclusive; }
  float RangeFloat(float min, float max) override {
    Asked.emplace_back(min, max);
    if (Values.empty()) return min;
    const float value = Values[std::min(_next, Values.size() - 1)];
    ++_next;
    return value;
  }

 private:
  std::size_t _next = 0;
};

// A home of one worker type whose workers stand at `Stand` (a point in front of it, off its own
// waypoint, as the buildings' stand positions are); it notes what its workers tell it.
class StandHouse final : public Engine::Component,
                         public Game::Managers::BuildingManager::Interfaces::IWorkerProviderBuilding,
                         public KernelTest::TaskTargetDefaults<> {
 public:
  StandHouse(EWorkerType type, Engine::Vec3 stand) : Stand(stand), _type(type) {}
  Engine::Vec3 Stand;
  Journal Notes;

  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return {}; }
  std::vector<Engine::Vec3> GetWorkerPositions() const override { return {Stand}; }
  Engine::Vec3 GetWorkerPosition(int) const override { return Stand; }
  Engine::Vec3 GetWorkerPosition(const Game::Entities::Workers::IWorker&) const override { return Stand; }
  bool IsProvideWorkers() const override { return true; }
  EWorkerType GetProvidedWorkerType() const override { return _type; }
  void WorkerEnter(Game::Entities::Workers::IWorker& worker) override {
    Notes.push_back("enter " + worker.GetSceneObject().Name());
    worker.WorkerEnter();
  }
  void WorkerExit(Game::Entities::Workers::IWorker& worker) override {
    Notes.push_back("exit " + worker.GetSceneObject().Name());
  }
  void RegisteredWorker(Game::Entities::Workers::IWorker& worker) override { worker.BuildingRegister(*this); }
  void UnregisteredWorker(Game::Entities::Workers::IWorker&) override {}
  int WorkerCount() const override { return 0; }
  int WorkerInBuildingCount() const override { return 0; }
  EWorkerType GetWorkerType() const override { return _type; }
  std::vector<TasksTest::ResourceStack> GetRequireResourceStack() override { return {}; }

 private:
  EWorkerType _type;
};

// A kind's template as a test writes it: its installer, its facade and view components, the view's
// posed children (each with a renderer and an animator of the worker graph).
struct KindShape {
  std::string Name = "Kind";
  std::string Installer = "WorkerInstaller";
  EWorkerType Type = EWorkerType::Worker;
  std::string Facade = "WorkerFacade";
  std::string View = "WorkerView";
  std::vector<std::string> Poses = {"up_right", "down_right", "down"};
};

inline Engine::PrefabData KindTemplate(const KindShape& shape) {
  const std::string type = Game::Entities::Enums::ToString(shape.Type);
  nlohmann::json poses = nlohmann::json::array();
  for (const std::string& pose : shape.Poses)
    poses.push_back({{"name", pose},
                     {"components",
                      {{{"type", "SpriteRenderer"}}, {{"type", "Animator"}, {"fields", {{"controller", "Worker"}}}}}}});
  const nlohmann::json root = {
      {"name", shape.Name},
      {"context", {{"installers", {{{"type", shape.Installer}, {"settings", {{"WorkerType", type}}}}}}}},
      {"components",
       {{{"type", shape.Facade}, {"fields", {{"WorkerType", type}}}},
        {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.5}}}}}},
      {"children",
       {{{"name", "View"}, {"components", {{{"type", shape.View}, {"fields", {{"Layer", "Layer5"}}}}}}, {"children", poses}}}}};
  return Engine::ParsePrefabData(nlohmann::json{{"root", root}}, "tests/workers/" + shape.Name);
}

class KindWorld : public WorkerLevelTest::WorkerLevelWorld {
 public:
  using WorkerLevelWorld::WorkerLevelWorld;

  // A worker of `type` made from `prefab` by a factory of the level, standing on the waypoint; null
  // when it could not be made.
  WorkerFacade* MakeFrom(Engine::Prefab prefab, EWorkerType type, const std::string& wayPoint = "House") {
    const Game::Managers::WorkerManager::WorkerTemplates templates = {{std::move(prefab), type}};
    Game::Managers::WorkerManager::WorkerFactory factory(GameEngine(), SceneId(), templates);
    WorkerFacade* facade = factory.Create(type);
    if (facade) facade->GetGameObject().SetPosition(Point(wayPoint).GetGameObject().Position());
    return facade;
  }
  // From the shipped template at `path` ("prefabs/workers/Villager.json").
  WorkerFacade* MakeShipped(const std::string& path, EWorkerType type, const std::string& wayPoint = "House") {
    return MakeFrom(GameEngine().GetAssets().LoadPrefab(path), type, wayPoint);
  }
  WorkerFacade* MakeKind(const KindShape& shape, const std::string& wayPoint = "House") {
    return MakeFrom(std::make_shared<const Engine::PrefabData>(KindTemplate(shape)), shape.Type, wayPoint);
  }

  // A shipped worker registered by `house`, taken in, and in the registry once the level plays.
  WorkerFacade& Resident(FakeHouse& house, const std::string& path, EWorkerType type) {
    WorkerFacade* worker = MakeShipped(path, type);
    if (!worker) throw std::logic_error("the template " + path + " made no worker");
    house.RegisteredWorker(*worker);
    house.WorkerEnter(*worker);
    return *worker;
  }
  // Plays the level until every worker given has joined the registry.
  bool Play(const std::vector<WorkerFacade*>& workers) {
    Frame();
    world.StartGameplay();
    return RunUntil([&] {
             return std::all_of(workers.begin(), workers.end(), [&](WorkerFacade* w) { return IsRegistered(*w); });
           }, 60) > 0;
  }

  // Level 0's house made the home of `type`, its workers standing on the waypoint `stand`.
  StandHouse& HouseWithStand(EWorkerType type, const std::string& stand) {
    auto* house = world.Game->engine->GetWorld().FindByName("House");
    if (!house) throw std::logic_error("level 0 has no house");
    auto& home = house->Add<StandHouse>(type, Point(stand).GetGameObject().Position());
    Buildings().RegisterBuilding(home);
    return home;
  }

  static std::vector<Animation::Animator*> Animators(WorkerFacade& worker) {
    return worker.GetGameObject().GetAllInChildren<Animation::Animator>(true);
  }
  static eDirection Facing(WorkerFacade& worker) {
    return worker.GetGameObject().GetInChildren<WorkerView>(true)->GetCurrentDirection();
  }
};

}  // namespace KindsTest
