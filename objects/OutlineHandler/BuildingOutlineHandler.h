#pragma once
#include "objects/OutlineHandler/OutlineHandler.h"

namespace Game::Entities::Interactable {
class IStateController;
}

namespace Game::Entities::Interactable::Handlers {

// The outline of the other buildings: when an order can be given, green for the first build and
// gold for an upgrade while the stock pays for it, red while it does not (its light is not asked);
// gold in any case while the stock holds a tool box.
class BuildingOutlineHandler final : public OutlineHandler {
 public:
  // The base's collaborators, and the object as a state controller.
  BuildingOutlineHandler(DI::SignalBus* signalBus, Interfaces::IOutlineProvider& outlineProvider,
                         Effects::IFXOutlineManager* outlineManager,
                         Interfaces::IBalanceSettingsProvider& balanceSettingsProvider,
                         Managers::ResourceManager::ResourceManager* resourceManager,
                         Managers::WorkerManager::WorkerManager* workerManager,
                         Managers::TaskManager::TaskManager* taskManager, IDroppableTarget* droppableTarget,
                         IStateController& stateController)
      : OutlineHandler(signalBus, outlineProvider, outlineManager, balanceSettingsProvider, resourceManager,
                       workerManager, taskManager, droppableTarget),
        _stateController(stateController) {}

  // Binds the object's outline handler, made at once, as OutlineHandler::Bind does.
  static void Bind(DI::Container& container);

 protected:
  void CheckOutline() override;

 private:
  // The object shows its first state (the spot before anything is built).
  bool IsFirstState() const;

  IStateController& _stateController;
};

}  // namespace Game::Entities::Interactable::Handlers
