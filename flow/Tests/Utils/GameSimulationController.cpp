/*
 * Plays a level by looking for one thing to press on each tick. InjectSceneContext has to come
 * first, as it fetches the level's services; Tick then answers an open resource choice or clicks
 * the first target that passes Qualifies. The cached facets of each target serve those checks. A
 * timeout arrives through the level's signal bus, not through Tick, and Dispose ends that
 * subscription and drops the level's pointers, after which Tick returns at once.
 */
#include "flow/Tests/Utils/GameSimulationController.h"

#include "flow/GameManager/GameManager.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/TestInputManager.h"
#include "hud/SelectableResources/UISelectableResourcesManager.h"
#include "platform/ui/Button.h"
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
  // The cached pointers lead into the targets of an earlier level, so they must not be carried
  // over to this one.
  _facets.clear();
  _interactableManager = &container.Resolve<Managers::InteractableManager::IInteractableManager>();
  _taskManager = &container.Resolve<Managers::TaskManager::TaskManager>();
  _resourceManager = &container.Resolve<Managers::ResourceManager::ResourceManager>();
  // The level timer declares its signals on the level's bus, a child of the application's.
  _levelSignalBus = &container.Resolve<DI::SignalBus>();
  // May be null; Tick then goes straight to the targets.
  _choices = container.TryResolve<UI::UISelectableResourcesManager>();
  _timeout = _levelSignalBus->Subscribe<Managers::TimeManager::Signals::TimeoutSignal>([this] { OnTimeout(); });
}

bool GameSimulationController::IsSimulationFinished() const {
  return _gameManager.GetCurrentState() == GameState::Victory;
}

GameSimulationController::Facets& GameSimulationController::FacetsOf(IInteractableTarget& target) {
  const Engine::ObjectId object = target.GetSceneObject().Id();
  // Indexing inserts an empty entry for a target not met before, and the id mismatch below fills
  // it. The same test replaces the whole entry when the address now holds another object, so the
  // remembered state starts over too.
  Facets& facets = _facets[&target];
  if (facets.Object != object) {
    facets = Facets{object, dynamic_cast<Managers::TaskManager::ITaskTarget*>(&target),
                    dynamic_cast<Entities::Interactable::IStateController*>(&target),
                    dynamic_cast<Interfaces::IResourceProvider*>(&target)};
  }
  return facets;
}

bool GameSimulationController::IsWorthGathering(Facets& facets) {
  // Only the restoring sources wait: a worker would stand by them while the stock has plenty.
  const Entities::Interactable::IState* state = facets.Controller ? facets.Controller->GetCurrentState() : nullptr;
  // The cast is repeated only when the state pointer changes. A target without a state matches the
  // initial null and counts as not restoring.
  if (state != facets.State) {
    facets.State = state;
    facets.Restoreable = dynamic_cast<const Entities::Interactable::States::RestoreableState*>(state) != nullptr;
  }
  if (!facets.Restoreable || !facets.Provider) return true;
  // One plentiful resource is enough to refuse the source: with the limit at 100, a stock of 100
  // still passes and 101 does not, however low the others are.
  for (const auto& stack : facets.Provider->GetProvidedResources())
    if (_resourceManager->GetResourceCount(stack.ResourceType) > EnoughResources) return false;
  return true;
}

bool GameSimulationController::Qualifies(IInteractableTarget& target) {
  Facets& facets = FacetsOf(target);
  // The null test has to stay first, because the task is dereferenced both here and in the worker
  // check at the end.
  if (!facets.Task || !_taskManager->CheckTaskNotDuplicated(*facets.Task)) return false;
  if (!target.IsInteractable() || !target.IsAvailable()) return false;
  if (!IsWorthGathering(facets)) return false;
  return !_taskManager->CheckFreeWorkerAvailable(*facets.Task).empty();
}

void GameSimulationController::Tick() {
  if (!_inputManager || !_interactableManager) return;
  // An open resource choice is answered first: its first button, or the backdrop when it offers none.
  if (UI::UISelectableResources* popup = _choices ? _choices->GetOpenPopup() : nullptr) {
    const auto& buttons = popup->Buttons();
    ::UI::Button* pressed = !buttons.empty() ? buttons.front()->GetButton() : popup->GetBackdrop();
    // The tick ends here even when there is nothing to press, so no target is tapped behind an
    // open choice.
    if (pressed) pressed->Click();
    return;
  }
  Managers::InteractableManager::InteractableTargetsWalk walk(*_interactableManager);
  for (IInteractableTarget* target : walk.Targets()) {
    if (!target || !Qualifies(*target)) continue;
    // Pressed and released at the object; the pointer tells the game on its next input step.
    _inputManager->Click(target->GetSceneObject().Position());
    // One tap per tick. The next tick walks the targets from the start again, so their order
    // decides which goes first.
    return;
  }
}

void GameSimulationController::OnTimeout() {
  // The lose flow has opened the fail window by now; the extra time brings the play back.
  _windowManager.Hide<UI::Windows::IFailWindow>();
  _levelSignalBus->Fire(Managers::TimeManager::Signals::IncreaseLevelTimeSignal{ExtraTime});
}

void GameSimulationController::Dispose() {
  // Unsubscribed before the bus pointer is cleared, because OnTimeout uses that pointer without a
  // check.
  _timeout.Unsubscribe();
  _levelSignalBus = nullptr;
  _interactableManager = nullptr;
  _taskManager = nullptr;
  _resourceManager = nullptr;
  _choices = nullptr;
  _facets.clear();
}

}  // namespace Game::Tests::Utils
