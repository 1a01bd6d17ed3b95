#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Workers/IAIAnimationController.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "kernel/Interfaces/DropResources.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "tests/workers/AIFakes.h"
#include "tests/workers/TaskWorld.h"
#include "workers/tasks/WorkerFactory.h"
#include "workers/worker/IWorkerController.h"
#include "workers/worker/WorkerFacade.h"
#include "workers/worker/WorkerInstaller.h"

// Level 0 in play with workers made from templates by the level's own worker factory: each one's
// scope composed by WorkerInstaller under the level's, its facade the worker the registry, the task
// manager and the buildings deal with. A small house stands in for the worker buildings.
namespace WorkerLevelTest {

using Game::Entities::Enums::EWorkerState;
using Game::Entities::Enums::EWorkerType;
using Game::Entities::Workers::WorkerFacade;
using Game::Entities::Workers::WorkerInstaller;
using TasksTest::Journal;

// A worker house that notes what its workers tell it and puts them on its own spot.
class FakeHouse final : public Engine::Component,
                        public Game::Managers::BuildingManager::Interfaces::IWorkerProviderBuilding,
                        public KernelTest::TaskTargetDefaults<> {
 public:
  explicit FakeHouse(EWorkerType type) : _type(type) {}
  Journal Notes;
  int Inside = 0;

  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return {}; }
  std::vector<Engine::Vec3> GetWorkerPositions() const override { return {GetGameObject().Position()}; }
  Engine::Vec3 GetWorkerPosition(int) const override { return GetGameObject().Position(); }
  Engine::Vec3 GetWorkerPosition(const Game::Entities::Workers::IWorker&) const override {
    return GetGameObject().Position();
  }
  bool IsProvideWorkers() const override { return true; }
  EWorkerType GetProvidedWorkerType() const override { return _type; }
  void WorkerEnter(Game::Entities::Workers::IWorker& worker) override {
    Notes.push_back("enter " + worker.GetSceneObject().Name());
    ++Inside;
    worker.WorkerEnter();
  }
  void WorkerExit(Game::Entities::Workers::IWorker& worker) override {
    Notes.push_back("exit " + worker.GetSceneObject().Name());
    if (Inside > 0) --Inside;
  }
  void RegisteredWorker(Game::Entities::Workers::IWorker& worker) override {
    Notes.push_back("registered " + worker.GetSceneObject().Name());
    worker.BuildingRegister(*this);
  }
  void UnregisteredWorker(Game::Entities::Workers::IWorker& worker) override {
    Notes.push_back("unregistered " + worker.GetSceneObject().Name());
  }
  int WorkerCount() const override { return 0; }
  int WorkerInBuildingCount() const override { return Inside; }
  EWorkerType GetWorkerType() const override { return _type; }
  std::vector<TasksTest::ResourceStack> GetRequireResourceStack() override { return {}; }

 private:
  EWorkerType _type;
};

// A worker controller that notes every call; the facade's own rules are what is tested over it.
class RecordingController final : public Game::Entities::Workers::IWorkerController {
 public:
  Journal Calls;
  float LastTime = 3.4028235e38f;
  float Total = 1;

  void RunTask(std::shared_ptr<Game::Managers::TaskManager::Task>) override { Calls.push_back("RunTask"); }
  float GetLastTimeCurrentTask() const override { return LastTime; }
  void StartExitSequence(Engine::GameObject* target) override {
    Calls.push_back(std::string("StartExitSequence ") + (target ? target->Name() : "-"));
  }
  void CancelTask(bool withCallback) override { Calls.push_back(fmt::format("CancelTask {}", withCallback)); }
  void GoToSpawnPoint(Engine::Vec3 point) override { Calls.push_back(fmt::format("GoToSpawnPoint {} {}", point.x, point.y)); }
  void GoToWorkInDelayTask(std::shared_ptr<Game::Managers::TaskManager::Task>, float delay) override {
    Calls.push_back(fmt::format("GoToWorkInDelayTask {}", delay));
  }
  void GoHomeTask(float delay) override { Calls.push_back(fmt::format("GoHomeTask {}", delay)); }
  void DragAndDrop(Engine::Vec3) override { Calls.push_back("DragAndDrop"); }
  void SetSpeedMultiplier(float multiplier) override { Calls.push_back(fmt::format("SetSpeedMultiplier {}", multiplier)); }
  void TeleportationToHome(bool force) override { Calls.push_back(fmt::format("TeleportationToHome {}", force)); }
  void Scary() override { Calls.push_back("Scary"); }
  bool IsContainsResources() const override { return false; }
  bool IsReturningHome() const override { return false; }
  void TeleportWhileReturningHome() override { Calls.push_back("TeleportWhileReturningHome"); }
  float GetTotalMultiplier() const override { return Total; }
  void SetTotemMultiplier(float multiplier) override { Calls.push_back(fmt::format("SetTotemMultiplier {}", multiplier)); }
};

// The worker installer with a recording controller, so that the facade's part is seen alone; until
// the worker's animation is in its scope, a recording one stands in.
class RecordingWorkerInstaller final : public WorkerInstaller {
 public:
  using WorkerInstaller::WorkerInstaller;

 protected:
  void BindWorkerController(DI::Container& container) override {
    container.BindInterfacesAndSelfTo<RecordingController, Game::Entities::Workers::IWorkerController>().AsSingle();
  }
  void BindWorkerView(DI::Container& container) override {
    WorkerInstaller::BindWorkerView(container);
    if (!container.HasLocalBinding<Game::Entities::Workers::IAIAnimationController>())
      container.BindInterfacesAndSelfTo<WorkersTest::FakeAnimation, Game::Entities::Workers::IAIAnimationController>()
          .AsSingle();
  }
};

// A kind's installer that forgets its controller: such a worker cannot be composed.
class ControllerlessWorkerInstaller final : public WorkerInstaller {
 public:
  using WorkerInstaller::WorkerInstaller;

 protected:
  void BindWorkerController(DI::Container&) override {}
};

// An object that takes orders and gives a yield, and notes what its worker does to it.
class YieldingTarget : public TasksTest::TestTarget, public Game::Interfaces::IResourceProvider {
 public:
  YieldingTarget() {
    Balance.InteractionTime = 1;
    Balance.Give = {TasksTest::Stack(Game::Entities::Enums::EResourceType::Food, 3)};
  }
  void OnInteractionProcessed(const std::string& e) override {
    if (Notes) Notes->push_back("processed " + GetGameObject().Name() + " " + e);
  }
  void OnInteractionFinished(int count) override {
    if (Notes) Notes->push_back(fmt::format("finished {} {}", GetGameObject().Name(), count));
  }
  std::vector<TasksTest::ResourceStack> GetProvidedResources() override { return Balance.Give; }
  std::vector<TasksTest::ResourceStack> GetProvidedResourcesForDeadlockManager() override { return Balance.Give; }
  std::vector<TasksTest::ResourceStack> GetProvidedResourcesWithAdditional() override { return Balance.Give; }
  Game::Interfaces::DropResources GetDropResources() override { return {Balance.Give, false}; }
};

// What a test template looks like.
struct TemplateShape {
  std::string Name = "Worker";
  std::string Installer = "RecordingWorkerInstaller";
  EWorkerType Type = EWorkerType::Worker;
  nlohmann::json Settings = nlohmann::json::object();
  bool Collider = true;
  std::vector<std::string> Poses = {"up_right", "down_right", "down"};
};

inline Engine::PrefabData WorkerTemplate(const TemplateShape& shape) {
  nlohmann::json settings = shape.Settings;
  settings["WorkerType"] = Game::Entities::Enums::ToString(shape.Type);
  nlohmann::json components = nlohmann::json::array(
      {{{"type", "WorkerFacade"},
        {"fields",
         {{"WorkerType", Game::Entities::Enums::ToString(shape.Type)},
          {"WorkerIconStack", {{"Enable", "WorkerIconOn"}, {"Disable", "WorkerIconOff"}}}}}}});
  if (shape.Collider) components.push_back({{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.5}}}});
  nlohmann::json poses = nlohmann::json::array();
  for (const std::string& pose : shape.Poses)
    poses.push_back({{"name", pose}, {"components", {{{"type", "SpriteRenderer"}}}}});
  const nlohmann::json root = {
      {"name", shape.Name},
      {"context", {{"installers", {{{"type", shape.Installer}, {"settings", settings}}}}}},
      {"components", components},
      {"children",
       {{{"name", "View"},
         {"components", {{{"type", "WorkerView"}, {"fields", {{"Layer", "Layer5"}}}}}},
         {"children", poses}}}}};
  return Engine::ParsePrefabData(nlohmann::json{{"root", root}}, "tests/workers/" + shape.Name);
}

class WorkerLevelWorld : public TasksTest::TaskWorld {
 public:
  explicit WorkerLevelWorld(Stage stage = Stage::Gameplay) : TaskWorld(stage) {
    if (testing::Test::HasFatalFailure()) return;
    world.Game->installers.Register<RecordingWorkerInstaller>("RecordingWorkerInstaller");
    world.Game->installers.Register<ControllerlessWorkerInstaller>("ControllerlessWorkerInstaller");
  }

  Engine::Engine& GameEngine() { return *world.Game->engine; }
  bool Logged(Engine::LogLevel level, const std::string& text) { return world.Game->Log->Contains(level, text); }

  // A worker made from the template, standing on the waypoint, as the level's factory makes it; null
  // when it could not be made.
  WorkerFacade* Make(const TemplateShape& shape, const std::string& wayPoint = "House") {
    _templates.push_back({std::make_shared<const Engine::PrefabData>(WorkerTemplate(shape)), shape.Type});
    Game::Managers::WorkerManager::WorkerFactory factory(GameEngine(), SceneId(), _templates);
    WorkerFacade* facade = factory.Create(shape.Type);
    _templates.pop_back();
    if (facade) facade->GetGameObject().SetPosition(Point(wayPoint).GetGameObject().Position());
    return facade;
  }
  // The worker's own scope.
  DI::Container& ScopeOf(WorkerFacade& worker) { return *world.Game->contexts->ContainerFor(worker.GetGameObject()); }
  template <typename T>
  T& Part(WorkerFacade& worker) {
    return ScopeOf(worker).Resolve<T>();
  }

  // The level's house (attached to WayPoint_House) made the home of the type and registered.
  FakeHouse& House(EWorkerType type = EWorkerType::Worker) {
    auto* house = world.Game->engine->GetWorld().FindByName("House");
    if (!house) throw std::logic_error("level 0 has no house");
    auto& home = house->Add<FakeHouse>(type);
    Buildings().RegisterBuilding(home);
    return home;
  }

  // A worker made by the level's registry from its template, standing in the house, which registered
  // it and took it in.
  WorkerFacade& HomeWorker(FakeHouse& house) {
    auto* worker = dynamic_cast<WorkerFacade*>(Registry().CreateWorker(EWorkerType::Worker));
    if (!worker) throw std::logic_error("the level's worker template made no worker");
    worker->GetGameObject().SetPosition(house.GetGameObject().Position());
    house.RegisteredWorker(*worker);
    house.WorkerEnter(*worker);
    return *worker;
  }
  bool IsRegistered(Game::Entities::Workers::IWorker& worker) {
    for (auto* one : Registry().GetAllWorkers())
      if (one == &worker) return true;
    return false;
  }
  // Steps frames until `done` holds, at most `limit`; the frames it took, or -1.
  int RunUntil(const std::function<bool()>& done, int limit = 900) {
    for (int frames = 1; frames <= limit; ++frames) {
      Frame();
      if (done()) return frames;
    }
    return -1;
  }

  int SceneId() { return world.Game->engine->GetWorld().FindByName("Level")->Scene(); }

 private:
  Game::Managers::WorkerManager::WorkerTemplates _templates;
};

}  // namespace WorkerLevelTest
