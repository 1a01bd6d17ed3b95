#pragma once
#include "objects/OutlineHandler/OutlineHandler.h"

namespace Game::Entities::Interactable::Handlers {

// The outline of a hidden droppable object: while it takes dragged workers it shows only during a
// drag of a worker of its type, green while it has room for one more and the stock holds its cost,
// red otherwise. In its other states it follows the usual rule.
class DroppableOutlineHandler final : public OutlineHandler {
 public:
  using OutlineHandler::OutlineHandler;

  // Binds the handler in the object's scope, made at once, as OutlineHandler::Bind does.
  static void Bind(DI::Container& container);

  void OnWorkerDraged(const Managers::InputManager::Signals::WorkerDragedSignal& signal) override;
  void OnWorkerDroped(const Managers::InputManager::Signals::WorkerDropedSignal& signal) override;

  bool IsDragedAvailableWorkerFlag() const { return _isDragedAvailableWorker; }

 protected:
  void CheckOutline() override;

 private:
  bool _isDragedAvailableWorker = false;
};

}  // namespace Game::Entities::Interactable::Handlers
