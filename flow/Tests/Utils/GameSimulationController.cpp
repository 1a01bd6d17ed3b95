#include "flow/Tests/Utils/GameSimulationController.h"

#include "flow/GameManager/GameManager.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/TestInputManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/WindowManager/IFailWindow.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/Signals/IncreaseLevelTimeSignal.h"
#include "rules/TimeManager/Signals/TimeoutSignal.h"
#include "states/RestoreableState/RestoreableState.h"
#include "windows/WindowManager/WindowManager.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Tests::Utils {

using Entities::Interactable::IInteractableTarget;
using Managers::GameManager::GameState;

GameSimulationController::GameSimulationController(Managers::InputManager::IInputManager& inputManager,
                                                   Managers::GameManager::GameManager& gameManager,
                                                   DI::SignalBus& signalBus, UI::Windows::WindowManager& windowManager)
    : _gameManager(gameManager),
      _signalBus(signalBus),
      _inputManager(dynamic_cast<TestInputManager*>(&inputManager)),
      _windowManager(windowManager) {}

GameSimulationController::~GameSimulationController() = default;

void GameSimulationController::InjectSceneContext(DI::Container& container) {
  _interactableManager = &container.Resolve<Managers::InteractableManager::IInteractableManager>();
  _taskManager = &container.Resolve<Managers::TaskManager::TaskManager>();
  _resourceManager = &container.Resolve<Managers::ResourceManager::ResourceManager>();
  // The level timer declares its signals on the level's bus, a child of the application's.
  _levelSignalBus = &container.Resolve<DI::SignalBus>();
  _timeout = _levelSignalBus->Subscribe<Managers::TimeManager::Signals::TimeoutSignal>([this] { OnTimeout(); });
}

bool GameSimulationController::IsSimulationFinished() const {
  return _gameManager.GetCurrentState() == GameState::Victory;
}

bool GameSimulationController::IsWorthGathering(IInteractableTarget& target) const {
  // Only the restoring sources wait: a worker would stand by them while the stock has plenty.
  auto* controller = dynamic_cast<Entities::Interactable::IStateController*>(&target);
  auto* state = controller ? controller->GetCurrentState() : nullptr;
  if (!dynamic_cast<Entities::Interactable::States::RestoreableState*>(state)) return true;
  auto* provider = dynamic_cast<Interfaces::IResourceProvider*>(&target);
  if (!provider) return true;
  for (const auto& stack : provider->GetProvidedResources())
    if (_resourceManager->GetResourceCount(stack.ResourceType) > EnoughResources) return false;
  return true;
}

bool GameSimulationController::Qualifies(IInteractableTarget& target) const {
  auto* taskTarget = dynamic_cast<Managers::TaskManager::ITaskTarget*>(&target);
  if (!taskTarget || !_taskManager->CheckTaskNotDuplicated(*taskTarget)) return false;
  if (!target.IsInteractable() || !target.IsAvailable()) return false;
  if (!IsWorthGathering(target)) return false;
  return !_taskManager->CheckFreeWorkerAvailable(*taskTarget).empty();
}

void GameSimulationController::Tick() {
  if (!_inputManager || !_interactableManager) return;
  Managers::InteractableManager::InteractableTargetsWalk walk(*_interactableManager);
  for (IInteractableTarget* target : walk.Targets()) {
    if (!target || !Qualifies(*target)) continue;
    // Pressed and released at the object; the pointer tells the game on its next input step.
    _inputManager->Click(target->GetSceneObject().Position());
    return;
  }
}

void GameSimulationController::OnTimeout() {
  // The lose flow has opened the fail window by now; the extra time brings the play back.
  _windowManager.Hide<UI::Windows::IFailWindow>();
  _levelSignalBus->Fire(Managers::TimeManager::Signals::IncreaseLevelTimeSignal{ExtraTime});
}

void GameSimulationController::Dispose() {
  _timeout.Unsubscribe();
  _levelSignalBus = nullptr;
  _interactableManager = nullptr;
  _taskManager = nullptr;
  _resourceManager = nullptr;
}

}  // namespace Game::Tests::Utils
