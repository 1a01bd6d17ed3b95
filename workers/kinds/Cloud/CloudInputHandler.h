#pragma once
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Engine {
class Component;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::InteractableManager {
class InteractableManager;
}
namespace Game::Managers::InputManager::Signals {
struct InputPreDownSignal;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager
namespace Game::UI::Windows {
class IOpenedWindows;
}
namespace Game::Entities::Workers {
class WorkerFacade;
}

namespace Game::Entities::Worker::Handlers {

// The cloud takes its orders from a press on itself: it then serves the nearest object of its own
// worker type. It can be pressed only in a level that has objects to drop workers on (its collider
// is on exactly then), and any worker dropped ends its work animation and its dance.
class CloudInputHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  // As itself and its interfaces, single, built with the worker's scope. The windows are optional:
  // without them a press counts only by the game state and the pause.
  static void Bind(DI::Container& container);

  void Construct(Managers::GameManager::IGameManager& gameManager,
                 Managers::GameManager::GamePauseManager& gamePauseManager, DI::SignalBus& signalBus,
                 Workers::WorkerFacade& workerFacade, Managers::InteractableManager::InteractableManager& interactableManager,
                 UI::Windows::IOpenedWindows* windowManager, Managers::TaskManager::TaskManager& taskManager);

  // Listens, then switches the collider and picks the target at once.
  void Initialize() override;
  void Dispose() override;

  // The object the cloud serves; null when it has none or the one it had is gone.
  Managers::TaskManager::ITaskTarget* GetTaskTarget() const;

 private:
  void CheckDroppableTargets();
  void OnInputPreDown(const Managers::InputManager::Signals::InputPreDownSignal& signal);
  void OnWorkerDroped();
  bool IsInputAllowed() const;

  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::GameManager::GamePauseManager* _gamePauseManager = nullptr;
  Managers::InteractableManager::InteractableManager* _interactableManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Workers::WorkerFacade* _workerFacade = nullptr;
  UI::Windows::IOpenedWindows* _windowManager = nullptr;
  Managers::TaskManager::TaskManager* _taskManager = nullptr;
  // The target is held by the component that is it, so that one destroyed since it was picked reads
  // as none instead of a dead object.
  Engine::Handle<Engine::Component> _taskTargetComponent;
  Managers::TaskManager::ITaskTarget* _taskTarget = nullptr;
  Engine::Subscription _inputPreDown;
  Engine::Subscription _gameStateChanged;
  Engine::Subscription _droppableTargetCreated;
  Engine::Subscription _workerDroped;
};

}  // namespace Game::Entities::Worker::Handlers
