#pragma once
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"

namespace Engine {
class FieldReader;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager
namespace Game::Managers::WorkerManager {
class IWorkerRegistry;
}

namespace Game::Entities::Workers {

// The waypoints demo's worker house: it makes its one worker from the scene's worker template when
// the scene starts, takes it in, lets it out for its orders and takes it back, as the worker
// buildings do; the scene having no briefing, it then starts the play. Every "OrderEverySeconds" (4) of scaled time it orders work on the object named by
// "Order" while that object takes orders, so the worker has something to do.
class PlaceholderHouse final : public Engine::Component,
                               public Managers::BuildingManager::Interfaces::IWorkerProviderBuilding,
                               public Context::IInjectable {
 public:
  std::string Order;
  float OrderEverySeconds = 4;

  static void Load(PlaceholderHouse& house, const Engine::FieldReader& fields);
  void Construct(DI::Resolver& resolver) override;
  void OnStart() override;
  void Update() override;

  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return {}; }
  std::vector<Engine::Vec3> GetWorkerPositions() const override;
  Engine::Vec3 GetWorkerPosition(int) const override;
  Engine::Vec3 GetWorkerPosition(const IWorker&) const override;
  bool IsProvideWorkers() const override { return true; }
  Enums::EWorkerType GetProvidedWorkerType() const override { return Enums::EWorkerType::Worker; }
  void WorkerEnter(IWorker& worker) override;
  void WorkerExit(IWorker& worker) override;
  void RegisteredWorker(IWorker& worker) override;
  void UnregisteredWorker(IWorker& worker) override;
  int WorkerCount() const override { return static_cast<int>(_workers.size()); }
  int WorkerInBuildingCount() const override { return static_cast<int>(_inside.size()); }

 private:
  Managers::WorkerManager::IWorkerRegistry* _registry = nullptr;
  Managers::TaskManager::TaskManager* _tasks = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  std::vector<IWorker*> _workers;
  std::vector<IWorker*> _inside;
  Engine::Handle<Engine::GameObject> _order;
  float _untilOrder = 1;
};

}  // namespace Game::Entities::Workers
