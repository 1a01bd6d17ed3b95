#pragma once
#include "objects/OutlineHandler/OutlineHandler.h"
#include "platform/di/Subscription.h"

namespace Game::Entities::Interactable::Interfaces {
class IWorkerHandlerProvider;
}

namespace Game::Entities::Interactable::Handlers {

// The outline of a site that several workers share: it stays up while more workers may still join
// (an order under way does not hide it), green once someone works there, and one free worker of the
// site's type is enough to show it, since workers join one at a time.
class SeveralWorkerOutlineHandler : public OutlineHandler {
 public:
  SeveralWorkerOutlineHandler(DI::SignalBus* signalBus, Interfaces::IOutlineProvider& outlineProvider,
                              Effects::IFXOutlineManager* outlineManager,
                              Interfaces::IBalanceSettingsProvider& balanceSettingsProvider,
                              Managers::ResourceManager::ResourceManager* resourceManager,
                              Managers::WorkerManager::WorkerManager* workerManager,
                              Managers::TaskManager::TaskManager* taskManager, IDroppableTarget* droppableTarget,
                              Interfaces::IWorkerHandlerProvider& workerHandlerProvider);

  // Binds the site's outline in its scope as the object's outline handler, over the site it colours.
  static void Bind(DI::Container& container, Interfaces::IWorkerHandlerProvider& site);

  // The base's, and the end of a bonus looked at.
  void Initialize() override;
  void Dispose() override;

 protected:
  void CheckOutline() override;
  void CheckWorkerAvailable(Enums::EWorkerType worker) override;

 private:
  Interfaces::IWorkerHandlerProvider& _workerHandlerProvider;
  DI::Subscription _stopBonus;
};

}  // namespace Game::Entities::Interactable::Handlers
