#pragma once
#include <vector>

#include "kernel/UIHint/IUIHintManager.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::TaskManager {
class TaskManager;
}
namespace Game::UI {

// While the player holds a finger on an object in play, a bubble shows what it yields or costs; it
// fades when the press ends, the object gets an order, its order finishes, or it is destroyed.
class InputOverHintHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  InputOverHintHandler(IUIHintManager& hintManager, Managers::TaskManager::TaskManager& taskManager,
                       DI::SignalBus& signalBus, Managers::GameManager::IGameManager* gameManager,
                       Managers::GameManager::GamePauseManager* gamePauseManager)
      : _gameManager(gameManager),
        _gamePauseManager(gamePauseManager),
        _hintManager(hintManager),
        _signalBus(signalBus),
        _taskManager(taskManager) {}

  void Initialize() override;
  void Dispose() override;

  // The bubble this handler shows, or none.
  UIHintRef CurrentHint() const { return _currentHint; }

 private:
  void OnInputOver(Engine::GameObject* pressed);
  // Fades the bubble out and forgets it and its object.
  void End();
  void Forget();
  bool IsRemembered(const Engine::GameObject* object) const;

  Managers::GameManager::IGameManager* _gameManager;
  Managers::GameManager::GamePauseManager* _gamePauseManager;
  IUIHintManager& _hintManager;
  DI::SignalBus& _signalBus;
  Managers::TaskManager::TaskManager& _taskManager;
  Engine::Handle<Engine::GameObject> _currentObject;
  const Engine::GameObject* _currentObjectAddress = nullptr;  // compared only, never read
  UIHintRef _currentHint;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
