#pragma once
#include <utility>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace Game::Entities::Workers {
class IWorker;
}
namespace Game::Entities::Interactable {
class WorkerBuilding;
}

namespace Game::Entities::Interactable::Components {

class WorkerIcon;

// The row of worker icons over a worker building, one per worker it owns: lit icons first, then
// the dimmed ones, each at the building's icon position for its place in the row.
class WorkerIconController final : public Engine::Component, public Context::IInjectable {
 public:
  struct Parts {
    std::vector<WorkerIcon*> Icons;
  };

  void Construct(DI::Resolver& resolver) override;

  // The first icon no worker holds; null when every icon is taken.
  WorkerIcon* GetUnusedIcon() const;
  void OnWorkerEnter(Workers::IWorker* worker);
  void OnWorkerExit(Workers::IWorker* worker);
  void OnWorkerBusy(Workers::IWorker* worker);
  void OnWorkerFree(Workers::IWorker* worker);
  void SortIcons();

  // The workers with an icon, in the row's order.
  std::vector<Workers::IWorker*> Row() const;
  WorkerIcon* IconOf(const Workers::IWorker* worker) const;

 private:
  std::vector<WorkerIcon*> _workerIcons;
  WorkerBuilding* _workerBuilding = nullptr;
  bool _warnedNoIcon = false;
  // The icon each worker uses, in the order the entries were added: the row's order.
  std::vector<std::pair<Workers::IWorker*, WorkerIcon*>> _dictionary;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Entities::Interactable::Components
