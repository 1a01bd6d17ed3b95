#pragma once
#include "objects/OutlineHandler/OutlineHandler.h"

namespace Game::Managers::BuildingManager {
class BuildingManager;
}

namespace Game::Entities::Interactable::Handlers {

// The outline of an ordinary droppable object: while it takes dragged workers it is green when the
// player could drop one in now (a way to it and from it to its workers' home, a free worker of its
// type, no drag under way, room for one more), and hidden otherwise; never red. In its other states
// it follows the usual rule.
class DroppableProducingOutlineHandler final : public OutlineHandler {
 public:
  DroppableProducingOutlineHandler(DI::SignalBus* signalBus, Interfaces::IOutlineProvider& outlineProvider,
                                   Effects::IFXOutlineManager* outlineManager,
                                   Interfaces::IBalanceSettingsProvider& balanceSettingsProvider,
                                   Managers::ResourceManager::ResourceManager* resourceManager,
                                   Managers::WorkerManager::WorkerManager* workerManager,
                                   Managers::TaskManager::TaskManager* taskManager, IDroppableTarget* droppableTarget,
                                   Managers::BuildingManager::BuildingManager* buildingManager);

  // Binds the handler in the object's scope, made at once, as OutlineHandler::Bind does.
  static void Bind(DI::Container& container);

  // The usual start, then it listens to the path changes for the way home.
  void Initialize() override;
  void Dispose() override;
  // The way from the object to the home building of its workers, asked again on every path change.
  void OnPathAvailable();

  bool IsPathToHomeFlag() const { return _isPathToHome; }

 protected:
  void CheckOutline() override;
  // One free worker is enough while the object takes dragged workers.
  int GetWorkerCount() override;

 private:
  bool IsInDroppableState() const;

  Managers::BuildingManager::BuildingManager* _buildingManager;
  bool _isPathToHome = false;
  DI::Subscription _pathChanged;
};

}  // namespace Game::Entities::Interactable::Handlers
