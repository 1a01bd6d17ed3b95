#pragma once
#include "kernel/UIHint/IUIHintManager.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Game::Managers::GameManager::Signals {
struct GameStateChangedSignal;
}
namespace Game::Managers::InputManager::Signals {
struct WorkerDragedSignal;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
}
namespace Game::UI {
class IHintProvider;
class IUIHint;
class IUIHintManager;
}  // namespace Game::UI
namespace Game::Entities::Interactable::Interfaces {
class IPathController;
class ISelectStateProvider;
}  // namespace Game::Entities::Interactable::Interfaces

namespace Game::Entities::Interactable::Handlers {

// The need-water hint of a hidden drop spot: while the player drags a worker of the spot's type
// and the flower bed beside it can still take one, the hint stands over the spot.
class NeedWaterHintHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  // Made at once in the object's scope; nothing without a hint manager.
  static void Bind(DI::Container& container);

  NeedWaterHintHandler(DI::SignalBus& signalBus, UI::IHintProvider& hintProvider,
                       Managers::TaskManager::ITaskTarget& taskTarget, UI::IUIHintManager& uiHintManager,
                       Interfaces::IPathController& pathController);

  void Initialize() override;
  void Dispose() override;

  bool IsShowing() const { return static_cast<bool>(_currentHint); }

 private:
  void OnWorkerDraged(const Managers::InputManager::Signals::WorkerDragedSignal& signal);
  void OnWorkerDroped();
  void OnGameStateChanged(const Managers::GameManager::Signals::GameStateChangedSignal& signal);

  DI::SignalBus& _signalBus;
  UI::IHintProvider& _hintProvider;
  Managers::TaskManager::ITaskTarget& _taskTarget;
  UI::IUIHintManager& _uiHintManager;
  Interfaces::IPathController& _pathController;
  Interfaces::ISelectStateProvider* _selectStateProvider = nullptr;
  UI::UIHintRef _currentHint;
  DI::Subscription _workerDraged;
  DI::Subscription _workerDroped;
  DI::Subscription _gameStateChanged;
};

}  // namespace Game::Entities::Interactable::Handlers
