#pragma once
#include "objects/InputHandler/InputHandler.h"
#include "platform/di/Subscription.h"

namespace Game::Managers::InputManager::Signals {
struct InputPreDownSignal;
struct InputUpSignal;
}  // namespace Game::Managers::InputManager::Signals

namespace Game::Entities::Interactable::Handlers {

// The input of a hidden drop spot, which takes only dragged workers of its type: pressing on it
// while such a worker is dragged orders the worker there and ends the drag. A refused drop ends
// the drag when the pointer is released. Taps do nothing.
class DroppableCustomInputHandler final : public InputHandler {
 public:
  void Initialize() override;
  void OnInputDown(const Managers::InputManager::Signals::InputDownSignal&) override {}
  // Marks the drag only for a worker of the spot's type.
  void OnWorkerDraged(const Managers::InputManager::Signals::WorkerDragedSignal& signal) override;
  void OnInputPreDown(const Managers::InputManager::Signals::InputPreDownSignal& signal);
  void OnInputUp(const Managers::InputManager::Signals::InputUpSignal& signal);
  void OnDestroyed() override;

  bool IsCancelDrag() const { return _cancelDrag; }

 private:
  bool _cancelDrag = false;
  DI::Subscription _inputPreDown;
  DI::Subscription _inputUp;
};

}  // namespace Game::Entities::Interactable::Handlers
