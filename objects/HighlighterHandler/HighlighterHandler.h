#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Engine {
class IRandom;
class ITime;
}  // namespace Engine
namespace Game::Managers::GameManager {
class GamePauseManager;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
}
namespace Game::Entities::Interactable {
class IInteractableTarget;
class IPlayerNotifyController;
}  // namespace Game::Entities::Interactable

namespace Game::Entities::Interactable::Handlers {

// Counts down a random time while the object waits, available, interactable and without a task,
// and then asks it to show its goal highlight, so that an idle level keeps hinting at what can be
// done. The time is drawn anew from the current state's highlight settings after each highlight,
// and whenever the object changes, finishes a work, loses its task or the level reaches its
// briefing. A state without highlight settings has the highlight switched off.
class HighlighterHandler final : public DI::ITickable, public DI::IDisposable {
 public:
  static constexpr float StartTimeout = 30;

  // Listens on `signalBus` (the object's) from now on, stopping at the first signal it lacks; the
  // collaborators, the random source and the clock must outlive the handler.
  HighlighterHandler(Managers::GameManager::GamePauseManager* gamePauseManager,
                     IPlayerNotifyController& playerNotifyController, DI::SignalBus* signalBus,
                     IInteractableTarget& interactableTarget, Managers::TaskManager::ITaskTarget& taskTarget,
                     Engine::IRandom& random, const Engine::ITime& time);

  // Binds the handler in the object's scope, made when the scope's tick list gathers it. The random
  // source is the scope's IRandom when one is bound, else one of the handler's own.
  static void Bind(DI::Container& container, const Engine::ITime& time);

  void Tick() override;
  void Dispose() override;

  float Timeout() const { return _timeout; }
  bool IsTaskCreated() const { return _isTaskCreated; }

 private:
  void ResetTimer();

  Managers::GameManager::GamePauseManager* _gamePauseManager;
  IPlayerNotifyController& _playerNotifyController;
  IInteractableTarget& _interactableTarget;
  Managers::TaskManager::ITaskTarget& _taskTarget;
  DI::SignalBus* _signalBus;
  Engine::IRandom& _random;
  const Engine::ITime& _time;
  float _timeout = StartTimeout;
  bool _isTaskCreated = false;
  DI::Subscription _subscriptions[6];
};

}  // namespace Game::Entities::Interactable::Handlers
