#pragma once
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
class ILog;
}  // namespace Engine
namespace Game::Entities::Workers {
class IWorker;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::BuildingManager {
class BuildingManager;
namespace Interfaces {
class IWorkerProviderBuilding;
}
}  // namespace Game::Managers::BuildingManager
namespace Game::Managers::TaskManager {
class ITaskCancelProvider;
}
namespace Game::Managers::WorkerManager {
class IWorkerRegistry;
}

namespace Game::Managers::SpellManager {

// The additional-worker spell: while it lasts, one more worker of type Worker lives in the house of
// that type and takes orders like the others. When the spell stops, an order the worker has not
// begun is called off; the worker leaves once it is no longer busy, which may be after the stop.
// Until it has left, the spell cannot be cast again.
class SpellAdditionalWorkerHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  struct Collaborators {
    DI::SignalBus& SignalBus;
    AsyncManager::AsyncManager& Async;
    Engine::ILog& Log;
    // The level's registries; without one of them no extra worker is made (an error says which).
    BuildingManager::BuildingManager* Buildings = nullptr;
    WorkerManager::IWorkerRegistry* Workers = nullptr;
    TaskManager::ITaskCancelProvider* Tasks = nullptr;
  };
  explicit SpellAdditionalWorkerHandler(Collaborators collaborators) : _c(collaborators) {}
  ~SpellAdditionalWorkerHandler() override;
  void Initialize() override;
  void Dispose() override;

  // True while no extra worker of an earlier cast is in the level.
  bool IsAviability() const { return LiveWorker() == nullptr; }

 private:
  void AddWorker();
  void StartRemoval();
  Engine::Routine Remove();
  void Leave();
  Entities::Workers::IWorker* LiveWorker() const;
  BuildingManager::Interfaces::IWorkerProviderBuilding* LiveBuilding() const;

  Collaborators _c;
  // The extra worker and its house, read through their objects: either may go before the spell ends.
  Entities::Workers::IWorker* _worker = nullptr;
  Engine::Handle<Engine::GameObject> _workerObject;
  BuildingManager::Interfaces::IWorkerProviderBuilding* _building = nullptr;
  Engine::Handle<Engine::GameObject> _buildingObject;
  Engine::RoutineHandle _removal;
  bool _isRemoving = false;
  DI::Subscription _started;
  DI::Subscription _stopped;
};

}  // namespace Game::Managers::SpellManager
