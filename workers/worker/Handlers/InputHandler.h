#pragma once
#include <functional>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Entities::Interactable {
class IInteractableTarget;
}
namespace Game::Managers::BonusManager {
class IHammerBonusProvider;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::InputManager::Signals {
struct InputDownSignal;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager

namespace Game::Entities::Worker::Handlers {

// A tap on its object, in the briefing or in play with the game not paused, orders a fast task on
// the object; with the hammer bonus started and the object taking it, the remembered callback runs
// first. Placed by authored content on objects whose scope has the interactable, the task target and
// the hammer-bonus provider.
class InputHandler final : public Engine::Component, public Context::IInjectable {
 public:
  // Resolves the collaborators below from the object's scope (the hammer-bonus provider optional).
  void Construct(DI::Resolver& resolver) override;
  void Construct(DI::SignalBus& signalBus, Managers::TaskManager::TaskManager& taskManager,
                 Managers::GameManager::IGameManager& gameManager,
                 Managers::GameManager::GamePauseManager& gamePauseManager,
                 Interactable::IInteractableTarget& interactableTarget, Managers::TaskManager::ITaskTarget& taskTarget,
                 Managers::BonusManager::IHammerBonusProvider* hammerBonusProvider);
  void OnDestroyed() override;

  // Remembers the callback and marks the hammer bonus as started.
  void StartBonus(std::function<void()> callback);
  // Forgets the callback and clears the mark.
  void StopBonus();
  // Runs the remembered callback, when there is one.
  void ApplyBonus();

 private:
  void OnInputDown(const Managers::InputManager::Signals::InputDownSignal& signal);

  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::GameManager::GamePauseManager* _gamePauseManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Managers::TaskManager::TaskManager* _taskManager = nullptr;
  Interactable::IInteractableTarget* _interactableTarget = nullptr;
  Managers::TaskManager::ITaskTarget* _taskTarget = nullptr;
  Managers::BonusManager::IHammerBonusProvider* _hammerBonusProvider = nullptr;
  bool _isStartHammerBonus = false;
  std::function<void()> _callback;
  Engine::Subscription _inputDown;
};

}  // namespace Game::Entities::Worker::Handlers
