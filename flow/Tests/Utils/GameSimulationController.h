#pragma once
#include <unordered_map>

#include "flow/Tests/Utils/IGameSimulationController.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Entities::Interactable {
class IInteractableTarget;
class IState;
class IStateController;
}  // namespace Game::Entities::Interactable
namespace Game::UI {
class UISelectableResourcesManager;
}
namespace Game::Interfaces {
class IResourceProvider;
}
namespace Game::Managers::GameManager {
class GameManager;
}
namespace Game::Managers::InputManager {
class IInputManager;
}
namespace Game::Managers::InteractableManager {
class IInteractableManager;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager
namespace Game::UI::Windows {
class WindowManager;
}

namespace Game::Tests::Utils {

class TestInputManager;

// The level auto-play: every step it taps, through the simulated pointer, the first object of the
// level's registry that a free worker could take now and that has no task yet; whenever the level
// times out it closes the fail window and buys 15 s more, so the level can only end in a win.
class GameSimulationController final : public IGameSimulationController, public DI::IDisposable {
 public:
  // The restoring sources are left alone once the stock holds more than this of a resource they give.
  static constexpr int EnoughResources = 100;
  // Seconds bought on every timeout.
  static constexpr float ExtraTime = 15;

  // The application's services; all must outlive this. Without the simulated pointer bound as the
  // input manager there is nothing to tap with, and the steps do nothing.
  GameSimulationController(Managers::InputManager::IInputManager& inputManager,
                           Managers::GameManager::GameManager& gameManager, DI::SignalBus& signalBus,
                           UI::Windows::WindowManager& windowManager);
  ~GameSimulationController() override;

  // Resolves the level's interactable registry, task manager and stock, and listens for the
  // level's timeout on the level's bus (where the level timer declares it). The scope must outlive
  // this, or Dispose must come first.
  void InjectSceneContext(DI::Container& container) override;
  bool IsSimulationFinished() const override;
  void Tick() override;
  void Dispose() override;

 private:
  // What the steps ask of a target besides its own contract, looked up once per target: the
  // cross-casts cost more than the rest of a step. Kept with the target's object id, so a new
  // object at a freed address is looked up afresh.
  struct Facets {
    Engine::ObjectId Object;
    Managers::TaskManager::ITaskTarget* Task = nullptr;
    Entities::Interactable::IStateController* Controller = nullptr;
    Interfaces::IResourceProvider* Provider = nullptr;
    const Entities::Interactable::IState* State = nullptr;  // the state last asked about
    bool Restoreable = false;                                // whether it restores
  };
  Facets& FacetsOf(Entities::Interactable::IInteractableTarget& target);
  bool IsWorthGathering(Facets& facets);
  bool Qualifies(Entities::Interactable::IInteractableTarget& target);
  void OnTimeout();

  Managers::GameManager::GameManager& _gameManager;
  DI::SignalBus& _signalBus;
  TestInputManager* _inputManager;
  UI::Windows::WindowManager& _windowManager;
  Managers::InteractableManager::IInteractableManager* _interactableManager = nullptr;
  Managers::TaskManager::TaskManager* _taskManager = nullptr;
  Managers::ResourceManager::ResourceManager* _resourceManager = nullptr;
  DI::SignalBus* _levelSignalBus = nullptr;
  UI::UISelectableResourcesManager* _choices = nullptr;
  DI::Subscription _timeout;
  std::unordered_map<const Entities::Interactable::IInteractableTarget*, Facets> _facets;
};

}  // namespace Game::Tests::Utils
