#pragma once
#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/kernel/ContractDefaults.h"
#include "kernel/BoosterManager/IBoosterProvider.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "rules/BuildingManager/Interfaces/IResourceProviderBuilding.h"
#include "rules/BuildingManager/Interfaces/IUpgradeProvider.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"

// Stand-ins for the workers and buildings of a level, as components the tests put on objects of the
// level scene. Each writes what the rules do to it into a journal as "<object> <call> <value>".
namespace RulesTest::Buildings {

using Journal = std::vector<std::string>;
using Game::Entities::Enums::EWorkerType;
namespace BuildingInterfaces = Game::Managers::BuildingManager::Interfaces;
namespace ObjectInterfaces = Game::Entities::Interactable::Interfaces;

// A worker made of the usual parts: it takes the totems' factors.
class BuildingTestWorker final : public Engine::Component,
                                 public KernelTest::WorkerDefaults<Game::Entities::Workers::IWorkerFacade> {
 public:
  BuildingTestWorker(Journal& journal, EWorkerType type = EWorkerType::Worker) : _journal(journal), _type(type) {}
  EWorkerType GetWorkerType() const override { return _type; }
  void StartExitSequence(Engine::GameObject*) override {}
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  void SetMovementTotemMultiplier(float m) override { Note("Move", m); }
  void SetWorkTotemMultiplier(float m) override { Note("Work", m); }
  void SetSpeedMultiplier(float m) override { Note("Speed", m); }

 private:
  void Note(const char* what, float m) { _journal.push_back(fmt::format("{} {} {}", GetGameObject().Name(), what, m)); }
  Journal& _journal;
  EWorkerType _type;
};

// A worker without the usual parts (a cloud, say): the totems pass it by.
class BuildingTestOddWorker final : public Engine::Component, public KernelTest::WorkerDefaults<> {
 public:
  EWorkerType GetWorkerType() const override { return EWorkerType::Cloud; }
  void StartExitSequence(Engine::GameObject*) override {}
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
};

// The parts every test building shares: its tag and the upgrade calls it receives.
class BuildingTestBase : public Engine::Component, public ObjectInterfaces::IUpgradeProvider {
 public:
  BuildingTestBase(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
  void SetMaxState(int number) override { Note("SetMaxState", number); }
  void SetStartState(int number) override { Note("SetStartState", number); }

 protected:
  void Note(const char* what, int value) {
    _journal.push_back(fmt::format("{} {} {}", GetGameObject().Name(), what, value));
  }
  Journal& _journal;
  std::string _tag;
};

// A worker house: upgradable, takes boosters, houses workers of one type while IsProviding says so.
class BuildingTestHouse final : public BuildingTestBase,
                                public BuildingInterfaces::IWorkerProviderBuilding,
                                public Game::Managers::BoosterManager::IBoosterProvider {
 public:
  BuildingTestHouse(Journal& journal, std::string tag, EWorkerType type = EWorkerType::Worker)
      : BuildingTestBase(journal, std::move(tag)), _type(type) {}
  bool IsProviding = true;

  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return _tag; }
  std::vector<Engine::Vec3> GetWorkerPositions() const override { return {GetGameObject().Position()}; }
  Engine::Vec3 GetWorkerPosition(int) const override { return GetGameObject().Position(); }
  Engine::Vec3 GetWorkerPosition(const Game::Entities::Workers::IWorker&) const override {
    return GetGameObject().Position();
  }
  bool IsProvideWorkers() const override { return IsProviding; }
  EWorkerType GetProvidedWorkerType() const override { return _type; }
  void WorkerEnter(Game::Entities::Workers::IWorker&) override {}
  void WorkerExit(Game::Entities::Workers::IWorker&) override {}
  void RegisteredWorker(Game::Entities::Workers::IWorker&) override {}
  void UnregisteredWorker(Game::Entities::Workers::IWorker&) override {}
  int WorkerCount() const override { return 0; }
  int WorkerInBuildingCount() const override { return 0; }
  void AppliedBooster(Game::Managers::BoosterManager::BoosterType type,
                      const std::vector<Game::Managers::BoosterManager::BoosterArgument>&) override {
    Note("AppliedBooster", static_cast<int>(type));
  }

 private:
  EWorkerType _type;
};

// A resource building: upgradable, produces, takes no boosters.
class BuildingTestProducer final : public BuildingTestBase, public BuildingInterfaces::IResourceProviderBuilding {
 public:
  using BuildingTestBase::BuildingTestBase;
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return _tag; }
  float GetLastTime() const override { return 0; }
  std::vector<Game::Entities::ResourceStack> GetGiveResources() const override { return {}; }
};

// A building that is nothing more: no upgrades, no workers, no production.
class BuildingTestShed final : public Engine::Component, public BuildingInterfaces::IBuilding {
 public:
  explicit BuildingTestShed(std::string tag) : _tag(std::move(tag)) {}
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return _tag; }

 private:
  std::string _tag;
};

}  // namespace RulesTest::Buildings
