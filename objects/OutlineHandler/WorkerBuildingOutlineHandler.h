#pragma once
#include "objects/OutlineHandler/OutlineHandler.h"

namespace Game::Entities::Interactable::Handlers {

// The outline of a worker house: gold while an upgrade can be ordered and paid for, none otherwise
// (its light is not asked); gold in any case while the stock holds a tool box.
class WorkerBuildingOutlineHandler final : public OutlineHandler {
 public:
  using OutlineHandler::OutlineHandler;

  // Binds the object's outline handler, made at once, as OutlineHandler::Bind does.
  static void Bind(DI::Container& container);

 protected:
  void CheckOutline() override;
};

}  // namespace Game::Entities::Interactable::Handlers
