#pragma once
#include <functional>

#include "objects/InputHandler/IInputHandler.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
}
namespace Game::Managers::BonusManager {
class IHammerBonusProvider;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::InputManager {
class IInputManager;
}
namespace Game::Managers::InputManager::Signals {
struct InputDownSignal;
struct InputOverSignal;
struct WorkerDragedSignal;
struct WorkerDropedSignal;
}  // namespace Game::Managers::InputManager::Signals
namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager
namespace Game::UI::Windows {
class IOpenedWindows;
}

namespace Game::Entities::Interactable {

class IDroppableTarget;
class IInteractableTarget;
class IStateController;

// What a tap on an interactable object means. Every object's handler hears every tap and keeps
// those on its own object (or on its current state's shape): it ends a worker drag under way, uses
// the hammer while the hammer waits, finishes a tap state, or orders work on the object, a second
// tap calling the order off. Taps count in the briefing and in play while the game runs, while the
// hammer waits even if paused, and whenever the tutorial window shows.
// Buttons, select sources and droppable objects derive their own rules from it.
class InputHandler : public Engine::Component, public Interfaces::IInputHandler, public Context::IInjectable {
 public:
  // Takes the object's bus and controller (required) and the tasks, game state, pause, drop target,
  // pointer and windows (each may be missing: a scene without tasks takes no orders), then Initialize.
  void Construct(DI::Resolver& resolver) override;
  // The typed form of the above.
  void Construct(DI::SignalBus& signalBus, Managers::TaskManager::TaskManager* taskManager,
                 IStateController& stateController, Managers::TaskManager::ITaskTarget& taskTarget,
                 IInteractableTarget& interactableTarget,
                 Managers::BonusManager::IHammerBonusProvider& hammerBonusProvider,
                 Managers::GameManager::IGameManager* gameManager,
                 Managers::GameManager::GamePauseManager* gamePauseManager, IDroppableTarget* droppableTarget,
                 Managers::InputManager::IInputManager* inputManager, UI::Windows::IOpenedWindows* windowManager);

  void StartBonus(std::function<void()> callback) override;
  void StopBonus() override;
  // Listens to taps, long presses and the start and end of worker drags.
  virtual void Initialize();
  // The tap rule.
  virtual void OnInputDown(const Managers::InputManager::Signals::InputDownSignal& signal);
  virtual void OnWorkerDraged(const Managers::InputManager::Signals::WorkerDragedSignal& signal);
  virtual void OnWorkerDroped(const Managers::InputManager::Signals::WorkerDropedSignal& signal);
  // A long press: nothing here.
  virtual void OnInputOver(const Managers::InputManager::Signals::InputOverSignal& signal);
  void OnDestroyed() override;

  // Runs the hammer's callback, when one is set.
  void ApplyBonus();

  bool IsStartHammerBonus() const { return _isStartHammerBonus; }
  bool IsDraged() const { return _isDraged; }

 protected:
  // PreGameplay or Gameplay, and not paused unless the hammer waits.
  bool CheckAbilityInput() const;
  // `go` is this object or its current state's object.
  bool CheckSceneObject(const Engine::GameObject* go) const;
  // The tutorial window shows; without windows it does not.
  bool IsTutorialWindowShowing() const;

  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::GameManager::GamePauseManager* _gamePauseManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  IInteractableTarget* _interactableTarget = nullptr;
  Managers::BonusManager::IHammerBonusProvider* _hammerBonusProvider = nullptr;
  IStateController* _stateController = nullptr;
  Managers::TaskManager::TaskManager* _taskManager = nullptr;
  Managers::TaskManager::ITaskTarget* _taskTarget = nullptr;
  IDroppableTarget* _droppableTarget = nullptr;
  Managers::InputManager::IInputManager* _inputManager = nullptr;
  UI::Windows::IOpenedWindows* _windowManager = nullptr;
  bool _isStartHammerBonus = false;
  bool _isDraged = false;
  std::function<void()> _callback;

 private:
  // Tap, long press, drag start, drag end.
  DI::Subscription _inputDown;
  DI::Subscription _inputOver;
  DI::Subscription _workerDraged;
  DI::Subscription _workerDroped;
};

}  // namespace Game::Entities::Interactable
