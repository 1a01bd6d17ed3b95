#pragma once
#include <optional>

#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "workers/worker/Handlers/WorkerParts.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::InteractableManager {
class InteractableManager;
}
namespace Game::Managers::InputManager::Signals {
struct InputOverSignal;
}
namespace Game::UI::Windows {
class IOpenedWindows;
}

namespace Game::Entities::Worker::Handlers {

// The player's hold on a worker starts its drag; and the worker can be picked by the pointer only on
// levels that have objects to drop it on (its collider is on exactly then).
class WorkerInputHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  // As itself and its interfaces, single, built with the worker's scope. The windows are optional:
  // without them a hold counts only by the game state and the pause.
  static void Bind(DI::Container& container);

  void Construct(Managers::GameManager::IGameManager& gameManager,
                 Managers::GameManager::GamePauseManager& gamePauseManager,
                 Managers::InteractableManager::InteractableManager& interactableManager, DI::SignalBus& signalBus,
                 WorkerParts workerFacade, UI::Windows::IOpenedWindows* windowManager);

  // Listens, then switches the collider at once.
  void Initialize() override;
  void Dispose() override;

 private:
  void CheckDroppableTargets();
  void OnInputOver(const Managers::InputManager::Signals::InputOverSignal& signal);
  bool IsInputAllowed() const;

  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::GameManager::GamePauseManager* _gamePauseManager = nullptr;
  Managers::InteractableManager::InteractableManager* _interactableManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  std::optional<WorkerParts> _workerFacade;
  Engine::Vec3 _lastPosition;
  UI::Windows::IOpenedWindows* _windowManager = nullptr;
  Engine::Subscription _inputOver;
  Engine::Subscription _gameStateChanged;
  Engine::Subscription _droppableTargetCreated;
};

}  // namespace Game::Entities::Worker::Handlers
